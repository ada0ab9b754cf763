#include "shooter/bouncer.h"

#include "flow/FreedAnimal.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"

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
  if (self.parent() || self.position().y > kLostHeight) return;
  // An animal that slipped past the pots (between two of them, or let through after a spider held it up)
  // has still left the field: it counts as freed, or an Animals level could no longer be won.
  if (self.tag == "centerball" && LevelData::mode == ModeGame::Animals) CatchFreedAnimal(self);
  scene().Destroy(self);
}

}  // namespace qv
