/*
 * Checks a box's sides when they are set and works out the scaled shape on request. The world
 * hears only of a size that really changed, which spares needless rebuilds.
 */
#include "platform/box_collider.h"

#include <cmath>
#include <string>

#include "platform/log.h"

namespace qv {

namespace {
constexpr float kSmallestSide = 0.002f;

float PositiveSide(float side) {
  if (std::isfinite(side) && side > 0) return side;
  LogWarning("a box collider's sides must be positive numbers (got " + std::to_string(side) + "); " +
             std::to_string(kSmallestSide) + " is used");
  return kSmallestSide;
}
}  // namespace

void BoxCollider::SetSize(Vec2 size) {
  size = {PositiveSide(size.x), PositiveSide(size.y)};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(Vec2 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.centre = {offset().x * s.x, offset().y * s.y};
  // A mirrored object has a negative scale, but half sizes must stay positive: size 2 × 1 under
  // scale (-3, 2) gives 3 and 1.
  shape.halfSize = {size_.x * std::fabs(s.x) * 0.5f, size_.y * std::fabs(s.y) * 0.5f};
  return shape;
}

}  // namespace qv
