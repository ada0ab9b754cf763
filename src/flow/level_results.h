#pragma once
// What a finished level writes to the player profile: its best stars and best score, and the life given back
// on a win. The keys are those of the profile key table: "Level.{0:000}.StarsCount" and "Score<N>".
#include <cstdint>
#include <string>

#include "platform/prefs.h"
#include "platform/scene.h"
#include "profile/ProfileKeys.h"

namespace qv {

struct StoredResult {
  bool stars = false;  // the stars beat the stored best and were written
  bool score = false;  // the score beat the stored best and was written
};
// Writes the stars and the score of a level where they beat the stored best values (stored values only rise)
// and saves the store when anything changed.
StoredResult StoreBestResult(Prefs& prefs, int32_t level, int32_t stars, int32_t score);

// One life back to the player, never above the cap, through the profile controller (or the store when the
// scene has none); written and saved at once.
void GiveLifeBack(Scene& scene);

}  // namespace qv
