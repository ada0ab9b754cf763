// The level-start menu says what a level asks for as an instruction, read from the level's own text.
#include "ui/level_goal.h"

#include <gtest/gtest.h>

#include "game_harness.h"

namespace qv::testing {
namespace {

TEST(LevelGoal, EachModeGetsItsInstruction) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
    const char* goal;
  };
  const Case cases[] = {
      {0, {"1 2 3 1 2 3 1 2 3 1 2"}, "Free 6 places in the top row"},
      {1, {"1 7 3 1 2 3 1 2 7 1 2", "7x 2 3 0 0 0 0 0 0 0 0"}, "Free the 3 animals"},
      {1, {"1 2 3 1 7 3 1 2 3 1 2"}, "Free the animal"},
      {2, {"0 0 0 0 0 7 0 0 0 0 0"}, "Free the centre bubble"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    const std::string text = LevelText(c.mode, c.rows);
    const auto mode = static_cast<ModeGame>(c.mode);
    EXPECT_EQ(LevelGoalText(mode, mode == ModeGame::Animals ? CountAnimals(text) : 0), c.goal);
  }
}

}  // namespace
}  // namespace qv::testing
