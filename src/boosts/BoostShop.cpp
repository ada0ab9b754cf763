#include "boosts/BoostShop.h"

#include <string>

#include "flow/GamePlay.h"
#include "platform/i18n.h"
#include "platform/ui.h"
#include "ui/AnimationManager.h"
#include "ui/MenuAnimator.h"

namespace qv {
namespace {

template <class T>
const T* At(const std::vector<T>& list, BoostType type) {
  // A negative type would wrap to a huge index, so it too gives null.
  const auto i = static_cast<size_t>(type);
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void BoostShop::Awake() {
  if (makeParts) makeParts(*this);
}

void BoostShop::SetBoost(BoostType type) {
  SetCurrentGameState(GameState::Pause);
  boostType = type;
  ShowMenu(gameObject());  // the first show makes the parts
  // Must follow ShowMenu, since before the first show the part references may still be unset and
  // Fill skips unset ones.
  Fill();
}

void BoostShop::Fill() {
  if (Image* picture = icon.get())
    if (const std::string* s = At(icons, boostType)) picture->sprite = *s;
  if (Text* t = title.get())
    if (const std::string* s = At(titles, boostType)) t->text = *s;
  if (Text* t = description.get())
    if (const std::string* s = At(descriptions, boostType)) t->text = *s;
  if (Text* t = price.get()) t->text = FormatNumber(PriceOf(boostType));
}

int32_t BoostShop::PriceOf(BoostType type) const {
  const int32_t* p = At(prices, type);
  return p ? *p : 0;
}

void BoostShop::BuyBoost() {
  // A purchase paid in gems: no video comes first (one that promised a reward would owe one).
  if (AnimationManager* controller = gameObject().GetComponent<AnimationManager>())
    controller->BuyBoost(boostType, PriceOf(boostType));
}

void BoostShop::Update() {
  // Not while it goes out: closing hands the level on to WaitAfterClose, which must not be undone.
  if (MenuOpen(gameObject()) && CurrentGameState() != GameState::Pause) SetCurrentGameState(GameState::Pause);
}

}  // namespace qv
