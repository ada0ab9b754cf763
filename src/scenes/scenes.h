#pragma once
// The game's scenes by name, registered on a scene so that LoadScene("menu"), LoadScene("game") and the
// others find their builders. Every run (play, sim, tests) registers the same set through the app host.
#include "platform/scene.h"

namespace qv::scenes {

void RegisterScenes(Scene& scene);

}  // namespace qv::scenes
