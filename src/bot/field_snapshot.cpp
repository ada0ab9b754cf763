/*
 * Copies the running level's shared objects into a plain value that the aim code can study between
 * two shots. TakeSnapshot reads the walls first, then the bubbles, grid cells, catapult and
 * target, while TargetMetOnField judges such a copy without touching the scene. When no controller
 * exists, the copy keeps the mode and the scene's wall settings, and its lists stay empty.
 */
#include "bot/field_snapshot.h"

#include "field/Grid.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "scenes/game_scene.h"
#include "shooter/ball.h"

namespace qv::bot {
namespace {

bool RestsInField(const GameObject& o) {
  if (o.layer != kBallLayer || o.pendingRemoval() || !o.activeInHierarchy()) return false;
  // An object on the ball layer without a ball record does not count as a bubble.
  const ball* record = o.GetComponent<ball>();
  return record && !record->Destroyed() && !record->falling;
}

// Gives null at any missing link: no slot, no Grid on it, or nothing held in the cell.
const GameObject* BubbleIn(const Ref<GameObject>& slot) {
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  return cell ? cell->Busy() : nullptr;
}

}  // namespace

bool TargetMetOnField(const FieldSnapshot& s) {
  switch (s.mode) {
    case ModeGame::Vertical:
      return s.targetCounter >= s.targetTotal;
    case ModeGame::Animals:
      // Without the check for a positive total, a count of 0 out of 0 would pass as met.
      return s.targetTotal > 0 && s.targetCounter >= s.targetTotal;
    case ModeGame::Rounded:
      for (const SnapshotBubble& b : s.bubbles)
        if (b.tag != "centerball") return false;
      return true;
  }
  return false;
}

FieldSnapshot TakeSnapshot(Scene& scene) {
  FieldSnapshot snap;
  snap.mode = LevelData::mode;
  const GameSceneSettings settings = scenes::GameSettingsFor(scene);
  snap.wallInnerX = settings.wallInnerX;
  snap.wallThickness = settings.wallThickness;
  snap.wallHeight = settings.wallHeight;
  snap.roundedTopY = settings.topBorder;
  snap.bottomY = settings.bottomBorder;
  const mainscript* controller = mainscript::Instance.get();
  if (!controller) return snap;
  if (controller->Balls)
    for (const GameObject* bubble : controller->Balls->children())
      if (RestsInField(*bubble)) snap.bubbles.push_back({bubble->position(), bubble->tag});
  if (const creatorBall* builder = creatorBall::Instance.get())
    for (const Ref<GameObject>& square : builder->squares)
      if (square) {
        const Grid* cell = square->GetComponent<Grid>();
        // The flag means free, so a square that has no Grid counts as free.
        snap.cells.push_back({square->position(), !cell || !cell->Busy()});
      }
  if (controller->TopBorder) snap.topBorderY = controller->TopBorder->position().y;
  if (const GameObject* shot = BubbleIn(controller->boxCatapult)) {
    snap.launcher = shot->position();
    snap.shotTag = shot->tag;
  } else if (controller->boxCatapult) {
    // With an empty catapult the shot still gets a starting point, the box itself, and shotTag
    // stays empty to tell the two cases apart.
    snap.launcher = controller->boxCatapult->position();
  }
  if (const GameObject* second = BubbleIn(controller->boxSecond)) snap.secondTag = second->tag;
  snap.targetCounter = controller->TargetCounter1();
  snap.targetTotal = snap.mode == ModeGame::Vertical  ? 6
                     : snap.mode == ModeGame::Rounded ? 1
                                                      : controller->TotalTargets;
  return snap;
}

}  // namespace qv::bot
