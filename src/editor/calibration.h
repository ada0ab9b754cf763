#pragma once
// Moves and star thresholds from the bot's runs of a level, set as the pack's own calibration sets them
// (tools/calibrate_levels.py, tools/LEVELS.md): the runs are played first with plenty of moves, and the moves
// each winning run took say how many runs any number of moves would win; the level gets the fewest moves
// that let the aimed share of the runs win. Played again with those moves, the winning scores give the stars:
// one at the lowest win (rounded down to 50), three at the score about a tenth of the wins reach, two at the
// median.
#include <array>
#include <optional>
#include <vector>

namespace qv::editor {

inline constexpr int kPlentyOfMoves = 90;  // more than any winning run of a pack level needs
// The share of runs a player's level is set to be won by: the pack's mean aim (its levels range from every
// run on the first ones to about a third on the hardest).
inline constexpr double kAimedWinShare = 0.63;
inline constexpr int kStarStep = 50;

// The fewest moves with which the aimed share of `runs` wins (at least one run); nothing when none won.
std::optional<int> MovesFor(const std::vector<int>& winningMoves, int runs);
// One, two and three stars; nothing when no run won. A lost run's score stays under the one-star threshold.
std::optional<std::array<int, 3>> StarsFor(std::vector<long long> winningScores,
                                           const std::vector<long long>& losingScores);

}  // namespace qv::editor
