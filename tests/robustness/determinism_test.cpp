// The same seed and the same script of shots give the same game, state for state; one scripted game is kept
// as a golden hash, so a change that alters what the game does (on purpose or not) is seen here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Recorded from the scripted game below. When the game's behaviour changes on purpose, the test prints the
// new hash: check that the change is the one meant, then put the new value here.
constexpr uint64_t kGoldenHash = 0x56efe59a9f33727c;

// Twelve rows of four colours with random cells (code 6), so the seed decides part of the field.
const char* const kLevel =
    "MODE 0\nSIZE 11/70\nLIMIT 0/12\nCOLOR LIMIT 4\nSTARS 500/1000/2000\n"
    "1 1 3 3 5 5 2 2 1 1 3\n"
    "1 3 3 6 5 2 2 6 1 3 3\n"
    "5 5 1 1 6 3 3 5 5 2 2\n"
    "5 2 2 1 3 3 6 5 2 2 1\n"
    "3 3 6 2 2 1 1 3 3 6 5\n"
    "3 5 5 2 6 1 3 3 5 5 5\n"
    "2 2 5 1 1 6 3 2 2 1 1\n"
    "2 6 1 1 3 3 2 2 6 1 5\n"
    "1 1 3 6 3 5 5 2 1 1 5\n"
    "6 3 3 5 5 2 6 1 1 3 3\n"
    "3 3 5 5 2 2 1 1 6 3 2\n"
    "5 6 5 2 2 1 1 3 3 2 2\n";

uint64_t Mix(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;  // FNV-1a, 64 bits
  return hash;
}

struct ScriptedGame {
  uint64_t hash = 0xcbf29ce484222325ull;
  int shots = 0;
  std::string stop;
};

ScriptedGame PlayScript(uint64_t seed) {
  testing::TempDir levels;
  std::string text = kLevel;
  for (int r = 12; r < 70; ++r) text += "0 0 0 0 0 0 0 0 0 0 0\n";
  testing::WriteFile(levels / "1.txt", text);
  bot::DriverOptions options;
  options.seed = seed;
  options.levelsDir = levels.path().string();
  bot::GameDriver driver(options);
  ScriptedGame game;
  if (!driver.StartLevel(1)) {
    game.stop = driver.error();
    return game;
  }
  game.hash = Mix(game.hash, driver.StateJson());
  for (float angle : {90.f, 70.f, 110.f, 55.f, 125.f, 80.f, 100.f, 40.f, 140.f, 95.f, 85.f, 60.f}) {
    if (driver.End() != bot::LevelEnd::Running) break;
    std::optional<runtime::TurnCounters> turn =
        driver.Shoot(bot::ReleasePointFor(bot::TakeSnapshot(driver.scene()), angle));
    if (!turn) {
      game.stop = driver.error();
      break;
    }
    ++game.shots;
    game.hash = Mix(game.hash, driver.StateJson() + " " + std::to_string(turn->popped) + " " +
                                   std::to_string(turn->fell) + " " + std::to_string(turn->points));
  }
  driver.FinishLevel();
  game.hash = Mix(game.hash, driver.StateJson());
  return game;
}

class RobustnessDeterminism : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
};

TEST_F(RobustnessDeterminism, TheSameSeedAndScriptGiveTheSameGame) {
  ScriptedGame first = PlayScript(11), second = PlayScript(11);
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.shots, second.shots);
  EXPECT_NE(PlayScript(12).hash, first.hash) << "the hash must see what the seed changes";
}

TEST_F(RobustnessDeterminism, AScriptedGameKeepsItsGoldenHash) {
  ScriptedGame game = PlayScript(11);
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(game.hash));
  EXPECT_EQ(game.hash, kGoldenHash) << "the scripted game now hashes to " << hex << " after " << game.shots
                                    << " shots" << (game.stop.empty() ? "" : " (stopped: " + game.stop + ")");
}

}  // namespace
}  // namespace qv
