// The mix keeps headroom and ends in a peak limiter: quiet sound passes untouched, a pile-up bends under
// full scale instead of clipping, and the gain comes back after it. The clips of a shot and a pop together,
// mixed as the device mixes them (summed, then clamped to 16 bits), no longer reach full scale.
#include "platform/audio_limiter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int kRate = 44100;

std::vector<int16_t> Sine(float amplitude, float seconds, float hz = 440) {
  std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(6.2831853 * hz * i / kRate)));
  return out;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(PeakLimiter, QuietSoundPassesAndAPileUpBendsUnderFullScale) {
  PeakLimiter limiter(kRate, 1, 0.8f, 0.15f);
  std::vector<int16_t> quiet = Sine(0.5f, 0.2f);
  const std::vector<int16_t> before = quiet;
  limiter.Process(quiet.data(), quiet.size());
  EXPECT_EQ(quiet, before) << "below the threshold nothing changes";

  std::vector<int16_t> loud = Sine(1.f, 0.2f);
  limiter.Process(loud.data(), loud.size());
  EXPECT_LE(Peak(loud), static_cast<int>(0.8f * 32767) + 1);
  EXPECT_LT(limiter.gain(), 0.85f);

  std::vector<int16_t> after = Sine(0.5f, 0.3f);
  limiter.Process(after.data(), after.size());
  EXPECT_FLOAT_EQ(limiter.gain(), 1.f) << "the gain is back within its release";
}

// The clip as the device plays it: 16-bit samples at 44.1 kHz, one channel.
std::vector<int16_t> LoadClip(const std::string& name) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  const std::string path = std::string(QV_SOURCE_DIR) + "/data/sounds/" + name + ".wav";
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return {};
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kRate);
  std::vector<Uint8> bytes(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(buffer, buffer + length, bytes.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  const size_t samples = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(int16_t);
  std::vector<int16_t> out(samples);
  std::copy_n(reinterpret_cast<const int16_t*>(bytes.data()), samples, out.begin());
  return out;
}

// Full-scale samples of the clips started together at that gain each, summed and clamped as the device does,
// then limited when asked.
int FullScaleSamples(const std::vector<std::vector<int16_t>>& clips, float gain, bool limit) {
  size_t longest = 0;
  for (const auto& clip : clips) longest = std::max(longest, clip.size());
  std::vector<int16_t> mix(longest);
  for (size_t i = 0; i < longest; ++i) {
    float sum = 0;
    for (const auto& clip : clips)
      if (i < clip.size()) sum += gain * static_cast<float>(clip[i]);
    mix[i] = static_cast<int16_t>(std::clamp(sum, -32768.f, 32767.f));
  }
  if (limit) PeakLimiter(kRate, 1).Process(mix.data(), mix.size());
  return static_cast<int>(
      std::count_if(mix.begin(), mix.end(), [](int16_t s) { return std::abs(s) >= 32767; }));
}

TEST(PeakLimiter, AShotAndAPopStayUnderFullScale) {
  std::vector<std::vector<int16_t>> clips;
  for (const char* name : {"swish2", "pops", "combo1"}) {
    clips.push_back(LoadClip(name));
    ASSERT_FALSE(clips.back().empty()) << name;
  }
  // With the voices' headroom the sum is never clamped, so nothing is clipped before the limiter acts;
  // at the old full volume the same three clips clipped.
  EXPECT_EQ(FullScaleSamples(clips, kMixHeadroom, false), 0);
  EXPECT_GT(FullScaleSamples(clips, 1.f, false), 0);
  EXPECT_EQ(FullScaleSamples(clips, 1.f, true), 0) << "what still clips is bent under full scale";
}

}  // namespace
}  // namespace qv
