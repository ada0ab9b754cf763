/*
 * Scales each frame by one gain, which recovers a step and is then cut if the loudest channel
 * would still pass the limit. The gain carries over between calls, so consecutive blocks join
 * smoothly.
 */
#include "platform/audio_limiter.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr float kFullScale = 32767.f;

}  // namespace

// At 44100 Hz, 0.15 s gives a step of 1/6615 per frame.
PeakLimiter::PeakLimiter(int sampleRate, int channels, float threshold, float releaseSeconds)
    : channels_(std::max(1, channels)),
      threshold_(threshold),
      releaseStep_(1.f / std::max(1.f, releaseSeconds * static_cast<float>(sampleRate))) {}

void PeakLimiter::Process(int16_t* samples, size_t count) {
  const float limit = threshold_ * kFullScale;
  // An incomplete last frame is left untouched.
  for (size_t frame = 0; frame + static_cast<size_t>(channels_) <= count; frame += channels_) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c)
      peak = std::max(peak, std::fabs(static_cast<float>(samples[frame + c])));
    // Back up slowly so the gain does not flutter; down at once so no peak passes.
    gain_ = std::min(1.f, gain_ + releaseStep_);
    if (peak * gain_ > limit) gain_ = limit / peak;
    for (int c = 0; c < channels_; ++c)
      samples[frame + c] = static_cast<int16_t>(std::lround(static_cast<float>(samples[frame + c]) * gain_));
  }
}

}  // namespace qv
