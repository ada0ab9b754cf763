#pragma once
// What makes a level text one the game cannot play, even though the reader took all of it: no bubble to shoot
// at, a mode the game does not know, no moves, a field of another width than the game's, or a target the map
// cannot give (an Animals level without an animal, or a Vertical level whose top row already has the places
// to free, is won before the first shot; a Rounded level without exactly one centre never settles). The game
// refuses such a level with the level-error screen, and `quorvex levels check` reports the same problems as
// errors, so the two agree on what is playable.
#include <vector>

#include "levels/level_lint.h"
#include "levels/level_reader.h"

namespace qv {

// The places of the top row a Vertical level is won by freeing.
inline constexpr int kVerticalGoal = 6;

// The problems of the text behind `trace`, judged on the level model as that text left it. `readWhole` is
// false when the reader stopped early: then nothing is said about the bubbles it did not reach.
std::vector<LevelProblem> FindUnplayable(const LevelReadTrace& trace, bool readWhole);

}  // namespace qv
