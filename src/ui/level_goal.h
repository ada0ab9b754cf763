#pragma once
// The goal of a level as the level-start menu says it: an instruction the player can follow ("Free 6 places
// in the top row", "Free the 3 animals", "Free the centre bubble"), read from the level's text.
#include <optional>
#include <string>
#include <string_view>

#include "levels/level_enums.h"
#include "platform/scene.h"

namespace qv {

// The goal of a level of that mode with that many animals (counted only for animal levels).
std::string LevelGoalText(ModeGame mode, int animals);
// The number of animals (cells of code 7) in a level text's map rows.
int CountAnimals(std::string_view levelText);
// The goal of the level stored as the one to play next ("OpenLevel"); nothing when its text cannot be read.
std::optional<std::string> ChosenLevelGoal(const Scene& scene);

}  // namespace qv
