#pragma once
// Keyframed curves: a value over time through a list of keys, for flights and jumps such as
//   AnimationCurve x{{0, startX}, {1, 0}};                        // straight from startX to 0 over 1 s
//   AnimationCurve y{{0, startY}, {0.5f, startY + 3}, {1, 0}};    // an arc up through +3 and down
//
// Between two keys the value follows a cubic Hermite segment. A key's tangent (slope, value per second) is
// its own when given, else chosen automatically: at an inner key the slope of the line through its two
// neighbours (Catmull-Rom style, so a key between a rise and a fall is a smooth peak), at the first and last
// key the slope toward their one neighbour (two keys alone make a straight line). Before the first key the
// curve holds the first value, after the last key the last value.
#include <initializer_list>
#include <optional>
#include <vector>

namespace qv {

struct Keyframe {
  float time = 0;
  float value = 0;
  std::optional<float> inTangent;   // slope arriving at the key; automatic when empty
  std::optional<float> outTangent;  // slope leaving the key; automatic when empty

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Adds a key in time order; a key at the time of an existing one replaces it.
  void AddKey(const Keyframe& key);
  // The value at time t; 0 for a curve without keys.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Time of the last key: how long the curve runs (0 without keys).
  float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  void ResolveTangents();

  std::vector<Keyframe> keys_;
  std::vector<float> in_, out_;  // resolved tangents, one per key
};

}  // namespace qv
