/*
 * Checks a circle's radius when it is set, reports only real changes to the world, and works out
 * the scaled circle on request.
 */
#include "platform/circle_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace qv {

namespace {
constexpr float kSmallestRadius = 0.001f;
}

void CircleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    LogWarning("a circle collider's radius must be a positive number (got " + std::to_string(radius) + "); " +
               std::to_string(kSmallestRadius) + " is used");
    radius = kSmallestRadius;
  }
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape CircleCollider::ScaledShape(Vec2 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Circle;
  shape.centre = {offset().x * s.x, offset().y * s.y};
  // A circle cannot become an ellipse, so one axis decides: radius 0.5 under scale (-2, 1) gives
  // 1. The offset still follows each axis with its sign.
  shape.radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  return shape;
}

}  // namespace qv
