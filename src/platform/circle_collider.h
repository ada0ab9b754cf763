#pragma once
// A circle collider. Under a non-uniform scale the radius follows the larger of the two axes.
#include "platform/collider.h"

namespace qv {

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius) { SetRadius(radius); }

  float radius() const { return radius_; }
  // A radius that is not a positive number is kept at a tiny size, with a warning.
  void SetRadius(float radius);

  ColliderShape ScaledShape(Vec2 lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace qv
