#pragma once
// A level's name as its panels say it: the title of a level of the player's own ("Test level", "My level
// 3"), "Player's level" for one that came in a replay, else "Level N".
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene.h"

namespace qv {

// The title of the player's own level being played, nothing for a level of the pack.
std::optional<std::string> OwnLevelTitle(const Scene& scene);
std::string LevelTitle(const Scene& scene, int32_t level);
// A level that is not in the pack: tried from the editor, played from "My levels", or carried by a replay.
bool IsOwnLevel(int32_t level);

}  // namespace qv
