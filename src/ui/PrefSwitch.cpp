#include "ui/PrefSwitch.h"

#include "platform/i18n.h"
#include "platform/ui.h"
#include "ui/SoundBase.h"
#include "ui/menu_profile.h"

namespace qv {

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
  if (GameObject* state = gameObject().FindChild("State"))
    if (auto* text = state->GetComponent<Text>()) text->text = on() ? Tr("On") : Tr("Off");
}

}  // namespace qv
