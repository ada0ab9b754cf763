#pragma once
// A level's name as its panels say it: the title of a level of the player's own ("Test level", "My level
// 3"), else "Level N".
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene.h"

namespace qv {

// The title of the player's own level being played, nothing for a level of the pack.
std::optional<std::string> OwnLevelTitle(const Scene& scene);
std::string LevelTitle(const Scene& scene, int32_t level);

}  // namespace qv
