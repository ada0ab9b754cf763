#pragma once
// The profile values the HUD shows, read from the preference store (the keys of the profile key table).
#include <cstdint>

#include "levels/level_enums.h"
#include "platform/scene.h"

namespace qv {

// The stored lives, never more than the cap.
int32_t StoredLifes(const Scene& scene);
int32_t StoredGems(const Scene& scene);
// The owned count of a boost, stored under the boost's name.
int32_t StoredBoostCount(const Scene& scene, const char* boostKey);
// The stored "OpenLevel"; 1 when absent, the level the turn controller then plays.
int32_t StoredOpenLevel(const Scene& scene);
// The target kind of the level chosen on the map (the stored "OpenLevel"), read from its level text.
Target ChosenLevelTarget(const Scene& scene);

}  // namespace qv
