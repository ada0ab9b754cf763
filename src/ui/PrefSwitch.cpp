/*
 * Holds no copy of the setting: on() reads the stored value afresh, so Flip has to write before
 * ShowState redraws the label and button from what was stored.
 */
#include "ui/PrefSwitch.h"

#include "platform/i18n.h"
#include "platform/ui.h"
#include "ui/SoundBase.h"
#include "ui/menu_profile.h"

namespace qv {
namespace {

constexpr Color kOffTint = Color::Rgb(0x9098A8);  // greys the blue button: plainly not on

}  // namespace

bool PrefSwitch::on() const {
  return menu_profile::ReadSetting(scene(), key, defaultValue) != 0;
}

void PrefSwitch::Flip() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
  menu_profile::WriteSetting(scene(), key, on() ? 0 : 1);
  ShowState();
}

void PrefSwitch::OnEnable() {
  ShowState();
}

void PrefSwitch::ShowState() const {
  // Works as an exclusive or: a stored 0 with showsOpposite set gives false != true, so "On" is
  // shown.
  const bool shownOn = on() != showsOpposite;
  if (GameObject* state = gameObject().FindChild("State"))
    if (auto* text = state->GetComponent<Text>()) text->text = shownOn ? Tr("On") : Tr("Off");
  if (auto* look = gameObject().GetComponent<Image>()) {
    look->sprite = shownOn ? "button_green" : "button_blue";
    look->color = shownOn ? Color::White() : kOffTint;
  }
}

}  // namespace qv
