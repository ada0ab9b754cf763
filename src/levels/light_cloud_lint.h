#pragma once
// The checks `quorvex levels check` makes on a level's light bubbles (code 8) and cloud bubbles (code 9):
// uses that the reader takes but that cannot play as the level author means.
#include <optional>
#include <vector>

#include "levels/level_lint.h"
#include "levels/level_reader.h"

namespace qv {

// Appends the light and cloud problems of a text the reader saw as `trace` (and stopped at `stop`, if it
// did).
void CheckLightAndCloudBubbles(const LevelReadTrace& trace, const std::optional<LevelReadError>& stop,
                               std::vector<LevelProblem>& problems);

}  // namespace qv
