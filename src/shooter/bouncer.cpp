/*
 * Sets the mover's starting state once, then watches each frame for lost bubbles.
 */
#include "shooter/bouncer.h"

#include "flow/mainscript.h"

namespace qv {

void bouncer::Start() {
  if (mainscript* controller = mainscript::Instance.get()) {
    isPaused = controller->isPaused;
    gameOverBorder = controller->gameOverBorder;
  }
  targetPrepare = Vec3(gameObject().position(), gameObject().z);
}

void bouncer::Update() {
  GameObject& self = gameObject();
  // A bubble that still has a parent stays, however low it is.
  if (!self.parent() && self.position().y <= kLostHeight) scene().Destroy(self);
}

}  // namespace qv
