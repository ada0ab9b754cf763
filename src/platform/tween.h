#pragma once
// The tween service: move or scale an object to a value over a time with a named ease type and an optional
// completion call. A new tween of the same kind on the same object replaces the old one. Tweens of an inactive
// object wait; tweens of a removed object are dropped without their completion call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace qv {

class Scene;
class GameObject;

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutBounce, Spring
};

// "linear", "easeInQuad", "easeOutBack", ... (case-insensitive; the "ease" prefix is optional).
std::optional<Ease> EaseFromName(std::string_view name);
float ApplyEase(Ease ease, float t);

using TweenId = uint64_t;

struct TweenOptions {
  float time = 1;
  Ease ease = Ease::Linear;
  bool local = false;  // move the local position instead of the world position
  float delay = 0;
  std::function<void()> onComplete;
};

enum class TweenKind { Move, MoveX, MoveY, Scale };

class Tweens {
 public:
  explicit Tweens(Scene& scene) : scene_(scene) {}
  TweenId MoveTo(GameObject& object, Vec2 target, TweenOptions options);
  TweenId MoveXTo(GameObject& object, float x, TweenOptions options);
  TweenId MoveYTo(GameObject& object, float y, TweenOptions options);
  TweenId ScaleTo(GameObject& object, Vec2 scale, TweenOptions options);
  void Stop(TweenId id);
  void StopAll(const GameObject& object);
  bool IsTweening(const GameObject& object) const;
  size_t count() const { return active_.size(); }
  // Advances every tween by the frame time; completion calls run after all values of this frame are set.
  void Update(float dt);

 private:
  struct Active {
    TweenId id;
    uint32_t objectIndex, objectGeneration;
    TweenKind kind;
    Vec2 from, to;
    bool started = false;
    float elapsed = 0;
    TweenOptions options;
  };
  TweenId Add(GameObject& object, TweenKind kind, Vec2 to, TweenOptions options);
  Vec2 Current(GameObject& o, const Active& a) const;
  void Apply(GameObject& o, const Active& a, Vec2 value) const;

  Scene& scene_;
  std::vector<Active> active_;
  TweenId nextId_ = 1;
};

}  // namespace qv
