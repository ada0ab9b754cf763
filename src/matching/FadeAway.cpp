/*
 * Computes each frame's scale, height and alpha from the pose noted in Start, not from the
 * previous frame, so the movement does not depend on the frame rate.
 */
#include "matching/FadeAway.h"

#include <algorithm>

#include "platform/render.h"

namespace qv {

void FadeAway::Start() {
  startTime_ = scene().time().time;
  startScale_ = gameObject().localScale();
  startPosition_ = gameObject().localPosition();
}

void FadeAway::Update() {
  const float t = std::clamp(static_cast<float>(scene().time().time - startTime_) / life, 0.f, 1.f);
  // Growth and rise run ahead of the linear fade: at half life they are 75% done.
  const float eased = 1 - (1 - t) * (1 - t);
  GameObject& self = gameObject();
  self.SetLocalScale(startScale_ * (1 + (growTo - 1) * eased));
  self.SetLocalPosition(startPosition_ + Vec2{0, rise * eased});
  if (auto* sprite = self.GetComponent<SpriteRenderer>()) sprite->color.a = 1 - t;
}

}  // namespace qv
