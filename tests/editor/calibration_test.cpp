// Moves and stars from the bot's runs come out as the pack's calibration script would set them for a level
// aimed at the pack's mean win share (the expected values are the script's own answers for these runs).
#include "editor/calibration.h"

#include <gtest/gtest.h>

namespace qv::editor {
namespace {

TEST(Calibration, MovesLetTheAimedShareOfTheRunsWin) {
  const struct {
    std::vector<int> winningMoves;
    std::optional<int> moves;
  } cases[] = {
      {{12, 9, 30, 14, 11, 10, 8, 20, 15, 9}, 12},  // the sixth fewest of ten
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 7},          // every run alike: the tie rule has nothing to take off
      {{5, 9}, 9},                                  // fewer wins than aimed: all of them
      {{40}, 40},
      {{2, 2, 2, 2, 2, 2}, 3},  // never fewer than three moves
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MovesFor(c.winningMoves, 10), c.moves) << testing::PrintToString(c.winningMoves);
  // Every one of ten runs winning within the chosen moves, though they needed different numbers: one less.
  EXPECT_EQ(MovesFor({5, 5, 5, 5, 5, 5, 6, 6, 6, 6}, 10), 5);
}

TEST(Calibration, StarsFromTheWinningScoresStayAboveTheLostRuns) {
  using Stars = std::optional<std::array<int, 3>>;
  const struct {
    std::vector<long long> wins, losses;
    Stars stars;
  } cases[] = {
      {{1234}, {}, Stars({1200, 1250, 1300})},
      {{1234}, {1240}, Stars({1200, 1250, 1300})},  // a loss above the poorest win is not a reason
      {{1234}, {1200}, Stars({1234, 1284, 1334})},  // a lost run would reach the rounded threshold
      {{980, 1500, 1730, 2100, 2210}, {400}, Stars({950, 1700, 2250})},
      {{3000, 3100, 3120, 3900, 4150, 4200, 5000, 5200, 6100, 7000}, {2900, 3050}, Stars({3000, 4200, 7000})},
      {{100, 120}, {}, Stars({100, 150, 200})},
      {{}, {500}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StarsFor(c.wins, c.losses), c.stars) << testing::PrintToString(c.wins);
}

}  // namespace
}  // namespace qv::editor
