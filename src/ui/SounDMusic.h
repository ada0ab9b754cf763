#pragma once
// `SounDMusic`: an alternative sound toggle that keeps its own flag "Muted" and shows one of two icons.
// ToggleSound flips the effects; ToggleMusic flips the music (first the flag, then the volume it now says).
#include "platform/scene.h"

namespace qv {

class SounDMusic : public Component {
 public:
  Ref<GameObject> audioOnIcon;
  Ref<GameObject> audioOffIcon;

  // Muted: the effects come back, the "off" icon shows and "Muted" is cleared; otherwise the reverse.
  void ToggleSound();
  // "Muted" is flipped first; then, by its new value, the music plays (off icon shown) or is silent.
  void ToggleMusic();

 private:
  // Sets the source's volume and the profile flag, and shows the icons for it.
  void Apply(bool audible, bool music);
};

}  // namespace qv
