/*
 * Treats the stored "Sound" value as a switch: 0 plays the clip at volume 0, other values at full
 * volume.
 */
#include "matching/effect_sound.h"

#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace qv {

void PlayEffectClip(Scene& scene, std::string_view clip) {
  Audio* audio = scene.Service<Audio>();
  if (!audio) return;
  const Prefs* prefs = scene.Service<Prefs>();
  const float volume = (prefs ? prefs->GetInt("Sound", 1) : 1) != 0 ? 1.f : 0.f;
  audio->PlayOneShot(clip, volume);
}

}  // namespace qv
