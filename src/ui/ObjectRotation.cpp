/*
 * Adds speed times frame time, so the turn rate doesn't depend on frame rate.
 */
#include "ui/ObjectRotation.h"

namespace qv {

void ObjectRotation::Update() {
  GameObject& o = gameObject();
  o.SetLocalRotation(o.localRotation() + static_cast<float>(spinSpeed) * scene().time().deltaTime);
}

}  // namespace qv
