#pragma once
// The "menu" scene: the title screen. A sunny sky with the game's name in bubble letters, and the title menu
// "PlayMain" under the UI root "Canvas" with the Play button that opens the level map. The settings and sound
// buttons hang on the slots "PlayMain/SettingsSlot" and "PlayMain/SoundSlot".
#include "platform/scene.h"

namespace qv::scenes {

inline constexpr const char* kMenuSceneName = "menu";

void BuildMenuScene(Scene& scene);
void RegisterMenuScene(Scene& scene);

}  // namespace qv::scenes
