#pragma once
// The launcher of the "game" scene: the picture, the three slots "boxCatapult", "boxSecond" and "boxFirst",
// the swap control "Change", the swap hint `arrows`, the aim guide and the lines the guide bends at.
#include "flow/mainscript.h"
#include "platform/scene.h"
#include "scenes/game_settings.h"

namespace qv::scenes {

// Builds the launcher's objects and hands the slots and the hint to the turn controller.
void BuildLauncher(Scene& scene, const GameSceneSettings& settings, mainscript& controller);

}  // namespace qv::scenes
