// The boost handlers of the menu controller: the three HUD boost buttons, the boost shop they open when none
// is owned, and the purchase there (paid in gems, used at once).
#include "boosts/BoostShop.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "profile/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/BoostButtons.h"
#include "ui/CanvasMenus.h"
#include "ui/Toast.h"
#include "ui/menu_navigation.h"

namespace qv {
namespace {

constexpr float kBoughtToastSeconds = 2.5f;

// What the banner says once a boost is bought (and used at once).
std::string BoughtMessage(BoostType type) {
  switch (type) {
    case BoostType::FiveBallsBoost:
      return Tr("Five more moves bought: +5 moves");
    case BoostType::ColorBallBoost:
      return Tr("Colour bomb bought: aim and shoot");
    case BoostType::FireBallBoost:
      return Tr("Fire ball bought: aim and shoot");
  }
  return {};
}

void PressBoostButton(AnimationManager& controller, BoostType type) {
  if (!BoostPressable(type)) return;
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
  Toast::ShowMessage(BoughtMessage(boostType), kBoughtToastSeconds);
}

}  // namespace qv
