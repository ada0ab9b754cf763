#pragma once
// The shooter's sound effects. They play as one-shots through the scene's Audio service at the stored
// "Sound" volume (1 = on, 0 = off), the volume the shared sound bank gives its effects.
#include <string_view>

#include "platform/scene.h"

namespace qv {

inline constexpr std::string_view kSwishClip = "swish1";  // the first clip of the sound bank's swish list
inline constexpr std::string_view kBlackHoleClip = "black_hole";

// Plays the clip once; nothing when the scene has no Audio service.
void PlayShooterEffect(Scene& scene, std::string_view clip);

}  // namespace qv
