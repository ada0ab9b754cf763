#pragma once
// The lives display every scene with a profile controller shows: a heart with the lives in it ("Lifes", a
// `Counter`) and under it the time to the next life or "Full" ("LifeTimer", the `LIFESAddCounter` that also
// gives lives back).
#include "platform/math.h"
#include "platform/scene.h"

namespace qv::scenes {

// Builds "LivesDisplay" under a canvas object, its rect anchored at `anchor` (0..1 of the parent) and moved
// by `position` from there.
GameObject& BuildLivesDisplay(Scene& scene, GameObject& parent, Vec2 anchor, Vec2 position);

}  // namespace qv::scenes
