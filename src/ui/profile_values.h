#pragma once
// The profile values the HUD and the menus show: the profile controller's own fields while one exists, else
// the preference store as the profile key table reads it.
#include <cstdint>

#include "boosts/BoostType.h"
#include "levels/level_enums.h"
#include "platform/scene.h"

namespace qv {

// The lives, never more than the cap (the profile's GetLife).
int32_t StoredLifes(const Scene& scene);
int32_t StoredGems(const Scene& scene);
// The owned count of a boost.
int32_t StoredBoostCount(const Scene& scene, BoostType boost);
// The stored "OpenLevel" (0 when absent).
int32_t StoredOpenLevel(const Scene& scene);
// The level the game opens next: the stored "OpenLevel", or level 1 when none has been chosen yet.
int32_t LevelToPlay(const Scene& scene);
// The target kind of the level chosen on the map (the stored "OpenLevel"), read from its level text.
Target ChosenLevelTarget(const Scene& scene);

}  // namespace qv
