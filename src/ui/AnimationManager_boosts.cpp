// The boost handlers of the menu controller: the three HUD boost buttons, the boost shop they open when none
// is owned, and the purchase there (paid in gems, used at once).
#include "boosts/BoostShop.h"
#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/log.h"
#include "profile/InitScript.h"
#include "shooter/ball.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/menu_navigation.h"

namespace qv {
namespace {

// The bubble ready in the launcher cell, or null while the cell is empty (between a shot and its refill).
GameObject* LauncherBubble() {
  const mainscript* controller = mainscript::Instance.get();
  const GameObject* slot = controller ? controller->boxCatapult.get() : nullptr;
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  return cell ? cell->Busy() : nullptr;
}

// Whether spending the boost now would do what the player pays for. A second boost before the next shot,
// a colour or fire ball with no bubble in the launcher, or one while a boosted bubble already waits there
// would be paid for and lost, so none of them is taken.
bool BoostCanBeUsedNow(BoostType type) {
  const InitScript* profile = InitScript::Instance.get();
  if (!profile || profile->BoostActivated) return false;
  if (type == BoostType::FiveBallsBoost) return true;
  const GameObject* waiting = LauncherBubble();
  return waiting && waiting->tag != "Ball";
}

void PressBoostButton(AnimationManager& controller, BoostType type) {
  if (CurrentGameState() != GameState::Playing || !BoostCanBeUsedNow(type)) return;
  controller.PlaySoundButton();
  InitScript& profile = *InitScript::Instance.get();
  // The stored count, as the button's badge shows it: the one-time grant of a first start writes the store
  // without reloading the controller's counts.
  profile.ReloadBoosts();
  if (profile.BoostCount(type) <= 0) {
    controller.OpenBoostShop(type);
    return;
  }
  profile.SpendBoost(type);
}

}  // namespace

void AnimationManager::FiveBallsBoost() {
  PressBoostButton(*this, BoostType::FiveBallsBoost);
}

void AnimationManager::ColorBallBoost() {
  PressBoostButton(*this, BoostType::ColorBallBoost);
}

void AnimationManager::FireBallBoost() {
  PressBoostButton(*this, BoostType::FireBallBoost);
}

void AnimationManager::OpenBoostShop(BoostType boostType) {
  PlaySoundButton();
  GameObject* screen = CanvasMenu(scene(), "BoostShop");
  BoostShop* shop = screen ? screen->GetComponent<BoostShop>() : nullptr;
  if (!shop) {
    LogWarning("the scene has no boost shop; the boost cannot be bought here");
    return;
  }
  shop->SetBoost(boostType);
}

void AnimationManager::BuyBoost(BoostType boostType, int32_t price) {
  PlaySoundButton();
  InitScript* profile = InitScript::Instance.get();
  if (!profile) return;
  if (InitScript::Gems < price) {
    OpenGemShopForShortage(scene());
    return;
  }
  // The shop pauses the level, but a launcher bubble may still be on its way in: paying for a colour or fire
  // ball that has no bubble to become would lose the gems.
  if (!BoostCanBeUsedNow(boostType)) return;
  profile->BuyBoost(boostType, 1, price);
  profile->SpendBoost(boostType);
  CloseMenu();
}

}  // namespace qv
