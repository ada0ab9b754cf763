#pragma once
// The "editor" scene, reached from the title: a level made cell by cell on the 11-column field, with the
// panel of its mode, moves, colour limit and star thresholds, the findings of `levels check` as they stand,
// and Save / Open / New into the player's own levels (`my-levels/N.txt`).
#include "platform/scene.h"

namespace qv::scenes {

inline constexpr const char* kEditorSceneName = "editor";

void RegisterEditorScene(Scene& scene);

}  // namespace qv::scenes
