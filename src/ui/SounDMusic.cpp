/*
 * Both toggles work out a new audible state from the one "Muted" flag and pass it to Apply, which
 * sets the volume, the profile flag and the icons together.
 */
#include "ui/SounDMusic.h"

#include "platform/audio_source.h"
#include "ui/SoundBase.h"
#include "ui/menu_profile.h"

namespace qv {

namespace mp = menu_profile;

void SounDMusic::Apply(bool audible, bool music) {
  AudioSource* source = nullptr;
  if (music) {
    GameObject* musicObject = scene().Find("Music");
    source = musicObject ? musicObject->GetComponent<AudioSource>() : nullptr;
    mp::SetMusicFlag(audible);
  } else {
    // The profile flag is set even when no source is found, so the choice isn't lost.
    source = SoundBase::Instance ? SoundBase::Instance->source() : nullptr;
    mp::SetSoundFlag(audible);
  }
  if (source) source->volume = audible ? 1.f : 0.f;
  if (GameObject* on = audioOnIcon.get()) on->SetActive(!audible);
  if (GameObject* off = audioOffIcon.get()) off->SetActive(audible);
}

void SounDMusic::ToggleSound() {
  const bool muted = mp::ReadInt(scene(), keys::Muted) != 0;
  // A stored 1 gives volume 1 and is then written back as 0.
  Apply(muted, false);
  mp::WriteInt(scene(), keys::Muted, muted ? 0 : 1);
}

void SounDMusic::ToggleMusic() {
  // The local holds the new flag value, not the old one: a stored 0 makes it true, so 1 is written
  // and Apply gets true.
  const bool muted = mp::ReadInt(scene(), keys::Muted) == 0;
  mp::WriteInt(scene(), keys::Muted, muted ? 1 : 0);
  Apply(muted, true);
}

}  // namespace qv
