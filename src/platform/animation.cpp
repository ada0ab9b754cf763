/*
 * Keeps the keys sorted by time, with no two at the same time, and computes the value between
 * them. Each added key resolves the tangents of the whole curve again, since a new key changes its
 * neighbours' slopes. Evaluate therefore only reads and needs no preparing call.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/assert.h"

namespace qv {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(const Keyframe& key) {
  QV_ASSERT(std::isfinite(key.time) && std::isfinite(key.value));
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time)
    *at = key;
  else
    keys_.insert(at, key);
  ResolveTangents();
}

void AnimationCurve::ResolveTangents() {
  const size_t n = keys_.size();
  in_.assign(n, 0.f);
  out_.assign(n, 0.f);
  auto slope = [&](size_t a, size_t b) {
    return (keys_[b].value - keys_[a].value) / (keys_[b].time - keys_[a].time);
  };
  for (size_t i = 0; i < n; ++i) {
    float automatic = 0;
    // An end key stands in for its missing neighbour: keys (0, 0), (0.5, 3), (1, 0) get the slopes
    // 6, 0 and -6.
    if (n >= 2) automatic = slope(i == 0 ? 0 : i - 1, i + 1 == n ? n - 1 : i + 1);
    in_[i] = keys_[i].inTangent.value_or(automatic);
    out_[i] = keys_[i].outTangent.value_or(automatic);
  }
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.f;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also catches a NaN time
  if (t >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  const size_t b = static_cast<size_t>(next - keys_.begin());
  // The returns above leave t strictly between the first and last key, so both a and b are valid.
  const size_t a = b - 1;
  const float span = keys_[b].time - keys_[a].time;
  const float s = (t - keys_[a].time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per second but s runs from 0 to 1, hence the factor span. With the keys above, t
  // = 0.25 gives 0.375 + 1.5 = 1.875.
  return h00 * keys_[a].value + h10 * span * out_[a] + h01 * keys_[b].value + h11 * span * in_[b];
}

}  // namespace qv
