#pragma once
// The demo scene ("demo"): bubbles falling under gravity into a box of a floor and two side walls, with a
// "Drop more" button that drops another handful. It shows the engine working end to end (physics, sprites,
// UI, input) until the game's own scenes exist. The back key (Escape) ends the run.
#include "platform/scene.h"

namespace qv::scenes {

void BuildDemoScene(Scene& scene);

// Drops `count` bubbles of random colours from above the box, removing the oldest beyond kDemoMaxBubbles.
void DropDemoBubbles(Scene& scene, int count);

inline constexpr int kDemoMaxBubbles = 120;

}  // namespace qv::scenes
