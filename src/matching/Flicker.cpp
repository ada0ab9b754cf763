/*
 * Rescales from the size noted in Start, so wobbles never add up; width swings half as far, 1.7
 * times as fast.
 */
#include "matching/Flicker.h"

#include <cmath>

namespace qv {

void Flicker::Start() {
  baseScale_ = gameObject().localScale();
}

void Flicker::Update() {
  const float t = static_cast<float>(scene().time().time) * speed + phase;
  gameObject().SetLocalScale(
      {baseScale_.x * (1 + amount * 0.5f * std::sin(t * 1.7f)), baseScale_.y * (1 + amount * std::sin(t))});
}

}  // namespace qv
