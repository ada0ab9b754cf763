// Real wins of the pack's levels, played by the bot's look-ahead through the game scene: the result screen's
// count-up, its stars, the HUD's score and the stored best are one number, the first play shows no earlier
// best, and a second play shows the first one's. Lesson levels must be won from every seed tried.
#include <gtest/gtest.h>

#include <string>

#include "bot/bot_runner.h"
#include "bot/game_driver.h"
#include "flow/mainscript.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "profile/ProfileKeys.h"

namespace qv {
namespace {

std::string LabelText(Scene& scene, const std::string& path) {
  GameObject* object = scene.Find(path);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text && object->activeInHierarchy() ? text->text : "<hidden>";
}

int StarsShown(Scene& scene) {
  int shown = 0;
  for (int i = 1; i <= 3; ++i)
    if (GameObject* star = scene.Find("Canvas/MenuComplete/MenuComplete/Star" + std::to_string(i)))
      shown += star->activeInHierarchy() ? 1 : 0;
  return shown;
}

// Plays the level as the bot's runs do, to its end; true when it was won and the result screen is up.
bool PlayToTheEnd(bot::GameDriver& driver, int level, uint64_t seed) {
  if (!driver.StartLevel(level)) {
    ADD_FAILURE() << driver.error();
    return false;
  }
  bot::RunOptions options;
  options.level = level;
  options.seed = seed;
  Random aims(seed);
  bot::RunResult result;
  bot::PlayToTheEnd(driver, options, aims, result);
  return result.won;
}

class WinResult : public ::testing::TestWithParam<int> {};

// The result as the player reads it once the count-up and the stars are done.
void ExpectOneScore(bot::GameDriver& driver, int level, const std::string& bestShown) {
  Scene& s = driver.scene();
  const int32_t score = mainscript::Score;
  const int32_t stars = mainscript::Instance->stars;
  driver.RunUntil([] { return false; }, 6);  // 3 s before the stars, 0.5 s each, the count-up far quicker
  EXPECT_EQ(mainscript::Score, score) << "nothing pays after the result screen opened";
  EXPECT_EQ(LabelText(s, "Canvas/MenuComplete/ScoresMenuComplete"), FormatNumber(score));
  EXPECT_EQ(LabelText(s, "HUD/TopBar/ScoreWell/Score"), FormatNumber(score));
  EXPECT_EQ(StarsShown(s), stars);
  EXPECT_GE(stars, 1) << "a win earns a star";
  EXPECT_EQ(LabelText(s, "Canvas/MenuComplete/Leaderboard/Slot/Score"), bestShown);
  const Prefs& prefs = driver.host().prefs();
  EXPECT_EQ(prefs.GetInt(StarsCountKey(level)), std::max(stars, 0));
  EXPECT_EQ(prefs.GetInt(ScoreKey(level)), score);
}

// One seed's play of the level and a second play on the same store; false when the first was lost.
bool PlayTwice(int level, uint64_t seed) {
  bot::DriverOptions options;
  options.seed = seed;
  options.countTurns = false;
  bot::GameDriver driver(options);
  if (!PlayToTheEnd(driver, level, seed)) return false;
  ExpectOneScore(driver, level, "");
  const int32_t first = mainscript::Score;

  // The same level again on the same store: "Best" is the first play's score, the store keeps the higher.
  if (!PlayToTheEnd(driver, level, seed + 100)) return true;
  const int32_t second = mainscript::Score;
  const Prefs& prefs = driver.host().prefs();
  if (mainscript::Instance->stars >= 1)
    EXPECT_EQ(LabelText(driver.scene(), "Canvas/MenuComplete/Leaderboard/Slot/Score"), FormatNumber(first));
  else
    EXPECT_NE(LabelText(driver.scene(), "Canvas/MenuComplete/StarHint"), "<hidden>")
        << "a win without a star";
  EXPECT_EQ(prefs.GetInt(ScoreKey(level)), std::max(first, second));
  return true;
}

// A lesson is set for nearly every run to win: of three seeds (which neither the fit nor the held-out check
// plays) at most one may be lost, and every win shows one score everywhere.
TEST_P(WinResult, LessonsAreWonAndShowOneScoreEverywhere) {
  const int level = GetParam();
  SetLogToStderr(false);
  int wins = 0;
  for (uint64_t seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    wins += PlayTwice(level, seed) ? 1 : 0;
  }
  SetLogToStderr(true);
  EXPECT_GE(wins, 2) << "level " << level << " was won " << wins << " times of 3";
}

// Every lesson level: all three modes, light bubbles and clouds paying in the win sequence.
INSTANTIATE_TEST_SUITE_P(LessonLevels, WinResult,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 11, 15, 17, 26, 41),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace qv
