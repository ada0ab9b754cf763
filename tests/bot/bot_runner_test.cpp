// One bot run through the real game scene, on a level text of a few rows.
#include "bot/bot_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "levels/level_text_fixtures.h"
#include "platform/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Five of the six top places are free and a blue pair hangs on the left: the first blue shot beside it pops
// the pair and wins. The shot that wins is counted, with its move, although the win sequence then fires the
// moves left into the pots while the turn is still running.
TEST(BotRunner, TheWinningShotCountsWithItsMove) {
  const fs::path dir = fs::temp_directory_path() / ("quorvex-bot-runner-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fixtures::LevelTextBuilder level;
  level.header[2] = "LIMIT 0/9";
  level.rows[0] = "1 1 0 0 0 0 0 1 1 1 1";
  std::ofstream(dir / "1.txt") << level.Text();
  SetLogToStderr(false);
  bot::RunOptions options;
  options.levelsDir = dir.string();
  const bot::RunResult run = bot::PlayRun(options);
  SetLogToStderr(true);
  fs::remove_all(dir);
  ASSERT_TRUE(run.finished) << run.error;
  EXPECT_TRUE(run.won);
  EXPECT_EQ(run.shots, 1);
  EXPECT_EQ(run.movesSpent, 1);
  const bot::LevelSummary summary = bot::Summarize(1, {run});
  EXPECT_EQ(summary.winningMoves, std::vector<int>{1});
}

}  // namespace
}  // namespace qv
