#include "shooter/shooter_sounds.h"

#include "platform/audio.h"
#include "platform/prefs.h"

namespace qv {

void PlayShooterEffect(Scene& scene, std::string_view clip) {
  Audio* audio = scene.Service<Audio>();
  if (!audio) return;
  const Prefs* prefs = scene.Service<Prefs>();
  // A fresh profile has sounds on.
  const int32_t sound = prefs ? prefs->GetInt("Sound", 1) : 1;
  audio->PlayOneShot(clip, sound != 0 ? 1.f : 0.f);
}

}  // namespace qv
