/*
 * Arms on a press over the character and reports a tap when the release is over it too, with
 * `over` worked out afresh each frame from the map's shared pointer sample.
 */
#include "profile/CharacterTap.h"

#include "platform/input.h"
#include "profile/LevelsMap.h"
#include "profile/MapLevel.h"
#include "profile/WaypointsMover.h"

namespace qv {

bool CharacterTap::Covers(Vec2 world) const {
  return (world - gameObject().position()).SqrLength() <= radius * radius;
}

void CharacterTap::Update() {
  const Input* input = scene().Service<Input>();
  LevelsMap* map = LevelsMap::Instance.get();
  if (!input || !map || !map->IsClickEnabled) return;
  const MapLevel* standing = map->CharacterLevel.get();
  const WaypointsMover* mover = map->WaypointsMover.get();
  const bool walking = mover && mover->isWalking();
  const LevelsMap::Pointer& pointer = map->PointerThisFrame();
  const bool over =
      !pointer.overUi && !walking && standing && Covers(pointer.world) && !standing->Covers(pointer.world);

  // The slop is measured in screen positions from the press; once it is passed, only a new press
  // can start a tap.
  if (pressed_ && input->PointerHeld() && Distance(input->pointerPosition(), pressAt_) > MapLevel::kTapSlop)
    pressed_ = false;
  if (input->PointerPressed() && over) {
    pressed_ = true;
    pressAt_ = input->pointerPosition();
  }
  // Tested after the press, so a press and release sampled in one frame still make a tap.
  if (input->PointerReleased() && pressed_) {
    pressed_ = false;
    if (over) LevelsMap::OnLevelTapped(standing->Number);
  }
}

}  // namespace qv
