#pragma once
// One-shot sound effects of the matching rules (pops, combo steps, praise, splashes). They go through this one
// function so that the sound bank can take them over in one place.
#include <string_view>

namespace qv {

class Scene;

// Plays the clip once on the effects channel at the stored "Sound" volume (a fresh profile has sound on).
// Does nothing in a scene without audio.
void PlayEffectClip(Scene& scene, std::string_view clip);

}  // namespace qv
