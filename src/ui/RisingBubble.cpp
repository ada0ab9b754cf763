/*
 * Moves a decoration by frame time; x is worked out afresh from the stored centre, so the sway
 * never drifts.
 */
#include "ui/RisingBubble.h"

#include <cmath>

namespace qv {

void RisingBubble::Start() {
  centreX_ = gameObject().localPosition().x;
  age_ = phase;
}

void RisingBubble::Update() {
  const float dt = scene().time().deltaTime;
  age_ += dt;
  GameObject& o = gameObject();
  float y = o.localPosition().y + speed * dt;
  // Keeps the overshoot: with the default range, 8.1 becomes -7.9.
  if (y > top) y = bottom + (y - top);
  const float x = centreX_ + sway * std::sin(age_ * 6.2831853f / swayTime);
  o.SetLocalPosition({x, y});
}

}  // namespace qv
