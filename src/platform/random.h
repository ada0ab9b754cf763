#pragma once
// The game's one seeded generator (PCG32 with our own range mapping), so a seed gives the same numbers on
// every platform and compiler.
#include <cstdint>

namespace qv {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value() { return Range(0.f, 1.f); }

  // The generator's whole state, so that a replay draws the very numbers its recording drew.
  struct State {
    uint64_t state = 0, inc = 0;
  };
  State state() const { return {state_, inc_}; }
  void SetState(State s) {
    state_ = s.state;
    inc_ = s.inc;
  }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace qv
