#include "ui/AudioSettingsUI.h"

#include "ui/menu_profile.h"

namespace qv {

void AudioSettingsUI::OnEnable() {
  GameObject& self = gameObject();
  const ProfileKey* key = self.name == "MusicOff"   ? &keys::Music
                          : self.name == "SoundOff" ? &keys::Sound
                                                    : nullptr;
  if (!key || self.children().empty()) return;
  // A missing key reads as on, as the volumes are applied (a fresh install stores 1 for both).
  self.children().front()->SetActive(menu_profile::ReadInt(scene(), *key, 1) == 0);
}

}  // namespace qv
