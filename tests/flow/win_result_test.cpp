// Real wins of the pack's levels, played by the bot's look-ahead through the game scene: the result screen's
// count-up, its stars, the HUD's score and the stored best are one number, the first play shows no earlier
// best, and a second play shows the first one's. Lesson levels must be won from every seed tried.
#include <gtest/gtest.h>

#include <string>

#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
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

// Plays the level with the look-ahead aim to its end; true when it was won and the result screen is up.
bool PlayToTheEnd(bot::GameDriver& driver, int level) {
  if (!driver.StartLevel(level)) {
    ADD_FAILURE() << driver.error();
    return false;
  }
  for (int shots = 0; driver.End() == bot::LevelEnd::Running && shots < 250; ++shots) {
    if (!driver.WaitUntilReady()) break;
    bot::FieldSnapshot snapshot = bot::TakeSnapshot(driver.scene());
    const bot::AimChoice choice = bot::ChooseAim(snapshot);
    if (choice.swap && driver.Swap()) snapshot = bot::TakeSnapshot(driver.scene());
    if (!driver.Shoot(bot::ReleasePointFor(snapshot, choice.angle))) break;
  }
  return driver.FinishLevel() == bot::LevelEnd::Won;
}

struct Play {
  int level;
  uint64_t seed;
};

class WinResult : public ::testing::TestWithParam<Play> {};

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

TEST_P(WinResult, OneScoreEverywhereAndTheEarlierBest) {
  const Play play = GetParam();
  SetLogToStderr(false);
  bot::DriverOptions options;
  options.seed = play.seed;
  options.countTurns = false;
  bot::GameDriver driver(options);
  const bool won = PlayToTheEnd(driver, play.level);
  ASSERT_TRUE(won) << "level " << play.level << " seed " << play.seed << " was lost";
  ExpectOneScore(driver, play.level, "");
  const int32_t first = mainscript::Score;

  // The same level again on the same store: "Best" is the first play's score, the store keeps the higher.
  if (!PlayToTheEnd(driver, play.level)) return;
  const int32_t second = mainscript::Score;
  const Prefs& prefs = driver.host().prefs();
  if (mainscript::Instance->stars >= 1)
    EXPECT_EQ(LabelText(driver.scene(), "Canvas/MenuComplete/Leaderboard/Slot/Score"), FormatNumber(first));
  else
    EXPECT_NE(LabelText(driver.scene(), "Canvas/MenuComplete/StarHint"), "<hidden>")
        << "a win without a star";
  EXPECT_EQ(prefs.GetInt(ScoreKey(play.level)), std::max(first, second));
  SetLogToStderr(true);
}

// Levels of each mode, with pots, spiders, light bubbles and clouds paying during the win sequence.
INSTANTIATE_TEST_SUITE_P(PackLevels, WinResult,
                         ::testing::Values(Play{1, 11}, Play{3, 11}, Play{7, 12}, Play{15, 11}, Play{26, 12}),
                         [](const ::testing::TestParamInfo<Play>& info) {
                           return "level" + std::to_string(info.param.level) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace qv
