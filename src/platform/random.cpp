/*
 * Steps one 64-bit state and maps its output to ranges. Both Range overloads draw through NextU32,
 * so an extra draw anywhere shifts the results of later calls.
 */
#include "platform/random.h"

namespace qv {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the mapping unbiased and identical everywhere.
  uint64_t limit = (0x100000000ULL / span) * span;
  uint64_t r;
  // With a span of 3 the limit is 4294967295, so only that one value is drawn again.
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  double u = static_cast<double>(NextU32()) / 4294967295.0;
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * u);
}

}  // namespace qv
