#pragma once
// The mixer's last step: a peak limiter on the mixed stream. Every voice plays with headroom (kMixHeadroom),
// so a shot and a pop together stay well under full scale; when many sounds pile up, the limiter lowers the
// gain at once as a peak nears full scale and lets it come back over `releaseSeconds`, so the mix bends
// instead of clipping. Interleaved 16-bit samples; the gain is shared by the channels of one frame, so the
// stereo image holds.
#include <cstddef>
#include <cstdint>

namespace qv {

// The share of full scale one voice at volume 1 plays at (about -6 dB).
inline constexpr float kMixHeadroom = 0.5f;

class PeakLimiter {
 public:
  PeakLimiter(int sampleRate, int channels, float threshold = 0.8f, float releaseSeconds = 0.15f);

  // Limits `count` interleaved samples in place.
  void Process(int16_t* samples, size_t count);
  float gain() const { return gain_; }

 private:
  int channels_;
  float threshold_;    // the peak level the output keeps to, in full-scale units
  float releaseStep_;  // how much the gain may rise per frame of samples
  float gain_ = 1;
};

}  // namespace qv
