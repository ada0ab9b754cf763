#include "ui/BoostButtons.h"

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "shooter/ball.h"

namespace qv {
namespace {

// The bubble ready in the launcher cell, or null while the cell is empty (between a shot and its refill).
const GameObject* LauncherBubble() {
  const mainscript* controller = mainscript::Instance.get();
  const GameObject* slot = controller ? controller->boxCatapult.get() : nullptr;
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  return cell ? cell->Busy() : nullptr;
}

void SetPressable(const Ref<GameObject>& control, bool pressable) {
  if (GameObject* o = control.get())
    if (auto* button = o->GetComponent<Button>()) button->interactable = pressable;
}

}  // namespace

// Five more moves always add five (a second press before the next shot adds five more). A colour or fire
// ball needs a plain bubble in the launcher: with none there, or a boosted one already waiting, it would be
// paid for and lost. While a boosted bubble waits, five more moves wait too (only one boost at a time).
bool BoostCanBeUsedNow(BoostType type) {
  if (!InitScript::Instance) return false;
  const GameObject* waiting = LauncherBubble();
  if (waiting && waiting->tag == "Ball") return false;
  return type == BoostType::FiveBallsBoost || waiting;
}

bool BoostPressable(BoostType type) {
  return CurrentGameState() == GameState::Playing && BoostCanBeUsedNow(type);
}

void BoostButtons::LateUpdate() {
  const mainscript* controller = mainscript::Instance.get();
  if (!controller) return;
  SetPressable(controller->five_Power, BoostPressable(BoostType::FiveBallsBoost));
  SetPressable(controller->Color_Power, BoostPressable(BoostType::ColorBallBoost));
  SetPressable(controller->fireBust_Power, BoostPressable(BoostType::FireBallBoost));
}

}  // namespace qv
