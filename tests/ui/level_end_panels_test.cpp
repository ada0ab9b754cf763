// The panels at the end of a level and the goal panel, through the real game scene: what they show and what
// their buttons do (until the menu controller binds its own handlers).
#include <gtest/gtest.h>

#include "game_harness.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/CanvasMenus.h"
#include "ui/LevelCounter.h"
#include "ui/Offlineleadboard.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

// One full row in mode 0, shared by the tests here that do not depend on the level's mode; its
// eleven bubbles are what a win pays extra for.
const std::string kLevel = LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1"});

// False covers a missing object, an object without a Button and a press the button refuses, so a
// test that expects false relies on the path being right.
bool Click(GameHarness& game, std::string_view path) {
  GameObject* o = game.FindAny(path);
  Button* button = o ? o->GetComponent<Button>() : nullptr;
  return button && button->Click();
}

// The object must carry a Text, since the component is used without a null check.
std::string TextOf(GameHarness& game, std::string_view path) {
  return game.Object(path).GetComponent<Text>()->text;
}

// Wins the level with the given score and no moves left, up to the result screen.
void WinWith(GameHarness& game, int32_t score) {
  // A failed ASSERT leaves only this helper, not the test that called it. Score and moves are set
  // before the state turns to Win because the win sequence starts from them and adds to the score.
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  GamePlay::Instance->SetGameStatus(GameState::Playing);
  mainscript::Score = score;
  LevelData::SetLimitAmount(0);
  GamePlay::Instance->SetGameStatus(GameState::Win);
  ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game.scene(), "MenuComplete"); }, 6));
}

TEST(GoalPanel, ClosingItStartsPlay) {
  GameHarness game(kLevel);
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  EXPECT_EQ(game.Object("Canvas/PreTutorial/Close").Path(), "Canvas/PreTutorial/Close");
  ASSERT_TRUE(Click(game, "Canvas/PreTutorial/Close"));
  // No frame is run between the press and these checks: the state, the panel and the sound all
  // change within the click itself.
  EXPECT_EQ(game.state(), GameState::Playing);
  EXPECT_FALSE(MenuShown(game.scene(), "PreTutorial"));
  const auto& played = game.host().recording()->played();
  EXPECT_EQ(played.back().clip, "swish2") << "the closing sound";
}

TEST(ResultScreen, ShowsTheEarnedStarsTheScoreAndTheBestScore) {
  GameHarnessOptions options;
  options.level = 3;
  // The stored best lies below the score about to be won, so the leaderboard slot must change from
  // 900 to the new score.
  options.prefs = {{"Score3", 900}};
  GameHarness game(kLevel, options);
  WinWith(game, 2400);  // two stars of 1000 / 2000 / 3000
  // The field's eleven bubbles fall into the pots in the win sequence and pay on top (at most 50 each).
  const std::string score = std::to_string(mainscript::Score);
  EXPECT_GT(mainscript::Score, 2400);
  // The bonus ends at 2400 + 550 = 2950 at most, still short of 3000, so the third star stays dark
  // whatever the falling bubbles pay.
  EXPECT_LE(mainscript::Score, 2400 + 11 * 50);
  EXPECT_TRUE(game.Object("Canvas/MenuComplete/MenuComplete/Star1").activeSelf());
  EXPECT_TRUE(game.Object("Canvas/MenuComplete/MenuComplete/Star2").activeSelf());
  EXPECT_FALSE(game.Object("Canvas/MenuComplete/MenuComplete/Star3").activeSelf());
  EXPECT_EQ(TextOf(game, "Canvas/MenuComplete/ScoresMenuComplete"), score);
  EXPECT_EQ(TextOf(game, "Canvas/MenuComplete/Title"), "Level 3");
  EXPECT_EQ(TextOf(game, "Canvas/MenuComplete/Leaderboard/Slot/Score"), score) << "the new best";
  game.Object("Canvas/MenuComplete").SetActive(false);
  EXPECT_EQ(TextOf(game, "Canvas/MenuComplete/Leaderboard/Slot/Score"), "") << "cleared when hidden";
}

TEST(ResultScreen, NextReloadsTheGameWithTheNextLevelWhenThereIsNoMap) {
  GameHarnessOptions options;
  options.level = 1;
  GameHarness game(kLevel, options);
  // The count is static and carries over from earlier tests in the same process, so only its
  // growth is compared.
  const int32_t levelsBefore = LevelCounter::levelsCounted;
  WinWith(game, 100);
  ASSERT_TRUE(Click(game, "Canvas/MenuComplete/Next"));
  game.Frames(2);
  // Only level 1 exists in the harness's folder: the same level opens again.
  EXPECT_EQ(game.host().prefs().GetInt("OpenLevel"), 1);
  EXPECT_EQ(LevelCounter::levelsCounted, levelsBefore + 1) << "a new game scene has started";
  // The count rose although only one LevelCounter object is found, so the load does not leave a
  // second one beside the survivor.
  EXPECT_EQ(game.scene().FindObjectsOfType<LevelCounter>().size(), 1u) << "one counter survives the load";
  EXPECT_FALSE(MenuShown(game.scene(), "MenuComplete"));
}

TEST(ResultScreen, NextGoesToTheMapWhenThereIsOne) {
  GameHarnessOptions options;
  // Registering a scene called "map" is the only difference in setup that matters here: with it
  // Next goes to the map instead of reloading the game. One empty object is enough to stand for
  // it.
  options.registerScenes = [](Scene& scene) {
    scene.RegisterScene("map", [](Scene& s) { s.CreateObject("MapRoot"); });
  };
  GameHarness game(kLevel, options);
  WinWith(game, 100);
  ASSERT_TRUE(Click(game, "Canvas/MenuComplete/Next"));
  game.Frames(1);
  EXPECT_EQ(game.scene().activeSceneName(), "map");
}

// Runs out of moves up to the continue offer.
void LoseToTheOffer(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  // Play has to be running before the moves drop to zero; the offer then comes up within three
  // seconds.
  GamePlay::Instance->SetGameStatus(GameState::Playing);
  LevelData::SetLimitAmount(0);
  ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game.scene(), "MenuPreGameOver"); }, 3));
}

TEST(ContinueOffer, TwelveGemsBuyTwelveMovesAndPlayResumes) {
  GameHarnessOptions options;
  // "Lauched" marks this as not the first launch, so the stock of gems is the one stored here.
  // Twelve is exactly the price, which leaves 0 after the purchase.
  options.prefs = {{"Lauched", 1}, {"Gems", 12}};
  GameHarness game(kLevel, options);
  LoseToTheOffer(game);
  EXPECT_EQ(TextOf(game, "Canvas/MenuPreGameOver/Gems"), "12");
  ASSERT_TRUE(Click(game, "Canvas/MenuPreGameOver/Continue"));
  EXPECT_EQ(game.host().prefs().GetInt("Gems"), 0);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 12);
  EXPECT_FALSE(MenuShown(game.scene(), "MenuPreGameOver"));
  // The purchase does not resume play at once: the state stays in WaitAfterClose for about a
  // second, and the 1.1 seconds below run just past it.
  EXPECT_EQ(game.state(), GameState::WaitAfterClose);
  game.Seconds(1.1);
  EXPECT_EQ(game.state(), GameState::Playing);
}

TEST(ContinueOffer, WithElevenGemsItCannotBeBoughtAndTurningItDownEndsTheLevel) {
  GameHarnessOptions options;
  // One gem short of the price, the closest stock that must still be refused.
  options.prefs = {{"Lauched", 1}, {"Gems", 11}};
  GameHarness game(kLevel, options);
  LoseToTheOffer(game);
  // The refused press must change nothing: the gems stay at 11 and the limit at 0, and the offer
  // stays open for its Close button.
  EXPECT_FALSE(Click(game, "Canvas/MenuPreGameOver/Continue")) << "not enough gems";
  EXPECT_EQ(game.host().prefs().GetInt("Gems"), 11);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0);
  // Turning the offer down swaps one panel for the other within the click, with no frame in
  // between.
  ASSERT_TRUE(Click(game, "Canvas/MenuPreGameOver/Close"));
  EXPECT_TRUE(MenuShown(game.scene(), "MenuGameOver"));
  EXPECT_FALSE(MenuShown(game.scene(), "MenuPreGameOver"));
  EXPECT_EQ(game.host().recording()->played().back().clip, "gameOver");
  ASSERT_TRUE(Click(game, "Canvas/MenuGameOver/Retry"));
  game.Frames(2);
  EXPECT_EQ(game.host().prefs().GetInt("OpenLevel"), 1) << "the same level again";
  EXPECT_FALSE(MenuShown(game.scene(), "MenuGameOver"));
  // The limit was 0 when the level was lost, so 20 shows that the level's own limit was loaded
  // again.
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 20) << "a fresh start of the level";
}

TEST(TargetIcon, ShowsTheTargetOfTheLevelsMode) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
    const char* sprite;
  };
  // The level's mode picks the sprite. The rows differ because modes 1 and 2 have their target in
  // the field, the cell written 7, while mode 0 needs only plain bubbles. Each case builds its own
  // game, so no icon is carried over.
  for (const Case& c :
       {Case{0, {"1 1 1 0 0 0 0 0 0 0 0"}, "target_star"}, Case{1, {"1 7 1 0 0 0 0 0 0 0 0"}, "animal_chick"},
        Case{2, {"0 0 0 0 1 7 1 0 0 0 0"}, "ball_centerball"}}) {
    SCOPED_TRACE(c.sprite);
    GameHarness game(LevelText(c.mode, c.rows));
    EXPECT_EQ(game.Object("HUD/TopBar/TargetWell/TargetIcon").GetComponent<Image>()->sprite, c.sprite);
  }
}

}  // namespace
}  // namespace qv
