#pragma once
// An axis-aligned box collider in its object's space (it turns with the object).
#include "platform/collider.h"

namespace qv {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size) { SetSize(size); }

  // Full width and height, before the object's scale.
  Vec2 size() const { return size_; }
  // A side that is not a positive number is kept at a tiny size, with a warning.
  void SetSize(Vec2 size);

  ColliderShape ScaledShape(Vec2 lossyScale) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace qv
