// The level outcome through the real game scene: the star step and bar, the win sequence (pushing the
// remaining moves out, the stored best results, the pot-canvas wait of Vertical levels) and the lose
// sequence. Pops, falls and pots come with the matching work: where a test needs them, it drives the state
// directly.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/Grid.h"
#include "flow/FreedAnimal.h"
#include "flow/ProgressBarScript.h"
#include "game_harness.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/CanvasMenus.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

const std::vector<std::string> kSmallField = {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2 2"};

bool Played(GameHarness& game, std::string_view clip) {
  const auto& played = game.host().recording()->played();
  return std::any_of(played.begin(), played.end(), [&](const PlayedClip& p) { return p.clip == clip; });
}

// A level ready to play: the goal panel closed.
void BeginPlay(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  GamePlay::Instance->SetGameStatus(GameState::Playing);
}

TEST(StarStep, StarsAndBarFollowTheScore) {
  struct Case {
    int32_t score;
    int32_t stars;
    float bar;  // fraction of the full bar
  };
  // Thresholds 1000 / 2000 / 3000 (the harness's level text).
  for (const Case& c :
       {Case{999, 0, 0.333f}, Case{1000, 1, 0.3333f}, Case{2000, 2, 0.6667f}, Case{3500, 3, 1.f}}) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    GameHarness game(LevelText(0, kSmallField));
    mainscript::Score = c.score;
    game.Frames(1);
    EXPECT_EQ(game.controller().stars, c.stars);
    const Slider* bar = ProgressBarScript::Instance->slider.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value() / ProgressBarScript::Instance->maxWidth, c.bar, 1e-3);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(game.controller().starsObject[k]->activeSelf(), k < c.stars) << "star picture " << k;
  }
}

TEST(StarStep, StarsNeverFallDuringTheLevel) {
  GameHarness game(LevelText(0, kSmallField));
  mainscript::Score = 2100;
  game.Frames(1);
  mainscript::Score = 10;  // nothing lowers the score in play; the step must not take stars back anyway
  game.Frames(1);
  EXPECT_EQ(game.controller().stars, 2);
  EXPECT_TRUE(game.controller().starsObject[1]->activeSelf());
}

TEST(StarBar, MarkersSitAtTheirThresholds) {
  GameHarness game(LevelText(0, kSmallField));  // 1000 / 2000 / 3000: markers at 33 % and 66 %
  GameObject& bar = ProgressBarScript::Instance->gameObject();
  const float width = bar.GetComponent<RectTransform>()->rect().width;
  EXPECT_NEAR(bar.FindChild("Star1")->localPosition().x, width * 33 / 100 - width / 2, 1e-3);
  EXPECT_NEAR(bar.FindChild("Star2")->localPosition().x, width * 66 / 100 - width / 2, 1e-3);
  EXPECT_EQ(ProgressBarScript::ThresholdPercent(1000, 0), 0) << "no three-star score divides nothing";

  mainscript::Score = 1500;
  game.Frames(1);
  const Rect fill = bar.FindChild("Fill")->GetComponent<RectTransform>()->rect();
  EXPECT_NEAR(fill.width, width / 2, 1e-3) << "the fill shows half the way to three stars";
  EXPECT_NEAR(fill.height, bar.GetComponent<RectTransform>()->rect().height, 1e-3);
}

// Thresholds close together (as on level 40, at 91 % and 97 % of the three-star score) would stack the
// three stars at the end of the bar: the markers keep a star's width apart, and only those too close move.
TEST(StarBar, MarkersKeepAReadableDistance) {
  using Places = ProgressBarScript::MarkerPlaces;
  constexpr float gap = ProgressBarScript::kMarkerGap;
  struct Case {
    const char* what;
    Places at, expected;
  } cases[] = {
      {"apart already", {-88, 83}, {-88, 83}},
      {"both close to the end", {213, 244}, {250 - 2 * gap, 250 - gap}},
      {"the second close to the end", {0, 240}, {0, 250 - gap}},
      {"the two close together", {100, 120}, {100 - (gap - 20), 120}},
      {"both at the start", {-260, -255}, {-260, -260 + gap}},
  };
  for (const Case& c : cases) {
    const Places got = ProgressBarScript::SpreadMarkers(c.at, 250, -260);
    EXPECT_FLOAT_EQ(got.star1, c.expected.star1) << c.what;
    EXPECT_FLOAT_EQ(got.star2, c.expected.star2) << c.what;
  }

  GameHarness game(LevelText(0, kSmallField));
  LevelData::star1 = 496150;  // level 40's thresholds
  LevelData::star2 = 527550;
  LevelData::star3 = 541350;
  GameObject& bar = ProgressBarScript::Instance->gameObject();
  ProgressBarScript::Instance->Start();
  const float end = bar.FindChild("StarEnd")->localPosition().x;
  const float star1 = bar.FindChild("Star1")->localPosition().x,
              star2 = bar.FindChild("Star2")->localPosition().x;
  EXPECT_GE(star2, star1 + gap);
  EXPECT_GE(end, star2 + gap);
  mainscript::Score = 496150;
  game.Frames(1);
  EXPECT_EQ(game.controller().stars, 1) << "the star is still earned at its threshold";
}

int FallingBubbles(GameHarness& game) {
  int falling = 0;
  for (const ball* record : game.scene().FindObjectsOfType<ball>())
    if (record->falling && !record->gameObject().pendingRemoval() &&
        !record->gameObject().GetComponent<FreedAnimal>())
      ++falling;
  return falling;
}

// The time from the switch to Win until the result screen opens, for a level with no moves left: never before
// the waits of the sequence (1 s, + 1 + 0.5 on Vertical, then 2 after the moves), and not while a dropped
// bubble is still on its way to the pots.
TEST(WinSequence, VerticalLevelsWaitForThePotCanvasOtherModesDoNot) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
    double resultAfter;
  };
  for (const Case& c : {Case{0, kSmallField, 4.5}, Case{1, {"1 7 1 0 0 0 0 0 0 0 0"}, 3.0},
                        Case{2, {"0 0 0 0 0 7 0 0 0 0 0"}, 3.0}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    GameHarness game(LevelText(c.mode, c.rows));
    BeginPlay(game);
    LevelData::SetLimitAmount(0);
    GamePlay::Instance->SetGameStatus(GameState::Win);
    game.Frames(1);
    EXPECT_TRUE(MenuShown(game.scene(), "LevelCleared"));
    EXPECT_FALSE(game.Object("Music").activeSelf()) << "the music stops for the celebration";
    EXPECT_TRUE(Played(game, "winSound"));
    game.Seconds(c.resultAfter - 0.2);
    EXPECT_FALSE(MenuShown(game.scene(), "MenuComplete"));
    EXPECT_EQ(game.Object("CanvasPots/Black").activeSelf(), c.mode != 0);
    bool fellWhileShown = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
          if (!MenuShown(game.scene(), "MenuComplete")) return false;
          fellWhileShown = FallingBubbles(game) > 0;
          return true;
        },
        6));
    EXPECT_FALSE(fellWhileShown) << "the result screen opened while bubbles still fell";
    EXPECT_FALSE(MenuShown(game.scene(), "LevelCleared"));
    EXPECT_TRUE(Played(game, "aplauds"));
  }
}

// The launcher cell of the scene's turn controller, refilled by the test as the queue would refill it.
struct Launcher {
  explicit Launcher(GameHarness& game) : game(game) {
    GameObject& cell = game.scene().CreateObject("boxCatapult");
    cell.SetPosition({0, -4.6f});
    grid = &cell.AddComponent<Grid>();
    game.controller().boxCatapult = &cell;
  }
  void Refill() {
    if (grid->Busy()) return;
    GameObject& bubble = game.scene().CreateObject("ball" + std::to_string(made++));
    bubble.AddComponent<ball>().SetEnabled(false);
    grid->SetBusyDirect(&bubble);
  }
  GameHarness& game;
  Grid* grid = nullptr;
  int made = 0;
};

TEST(WinSequence, RemainingMovesArePushedOutOneByOneAndTheResultWaitsForThem) {
  GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}));
  BeginPlay(game);
  Launcher launcher(game);
  LevelData::SetLimitAmount(5);
  GamePlay::Instance->SetGameStatus(GameState::Win);
  std::vector<GameObject*> pushed;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        launcher.Refill();
        for (GameObject* o : game.scene().FindGameObjectsWithTag("Ball"))
          if (std::find(pushed.begin(), pushed.end(), o) == pushed.end()) pushed.push_back(o);
        return LevelData::LimitAmount() <= 0;
      },
      5));
  game.Frames(1);
  ASSERT_EQ(pushed.size(), 5u) << "one bubble per move left";
  for (GameObject* o : pushed) EXPECT_EQ(o->parent(), game.controller().Balls.get());
  EXPECT_NE(launcher.grid->Busy(), pushed.back()) << "the launcher cell was emptied";

  // The pots take four of them (paying their value); the result screen waits for the fifth.
  for (size_t i = 0; i < 4; ++i) {
    game.scene().Destroy(pushed[i]);
    mainscript::Score += 10;
  }
  game.Seconds(4);
  EXPECT_FALSE(MenuShown(game.scene(), "MenuComplete"));
  game.scene().Destroy(pushed[4]);
  game.Seconds(0.15);
  EXPECT_TRUE(MenuShown(game.scene(), "MenuComplete"));
}

TEST(WinSequence, StoredStarsAndScoreOnlyRise) {
  struct Case {
    int32_t storedStars, storedScore, score;
    int32_t expectStars;
  };
  for (const Case& c : {Case{3, 5000, 1500, 3}, Case{1, 1000, 2500, 2}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE("stored " + std::to_string(c.storedScore) + ", won with " + std::to_string(c.score));
    GameHarnessOptions options;
    options.level = 7;
    options.prefs = {
        {"Level.007.StarsCount", c.storedStars}, {"Score7", c.storedScore}, {"Lifes", 4}, {"Lauched", 1}};
    GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}), options);
    BeginPlay(game);
    mainscript::Score = c.score;
    LevelData::SetLimitAmount(0);
    GamePlay::Instance->SetGameStatus(GameState::Win);
    ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game.scene(), "MenuComplete"); }, 5));
    const Prefs& prefs = game.host().prefs();
    EXPECT_EQ(prefs.GetInt("Level.007.StarsCount"), c.expectStars);
    // The pots pay for the field bubbles that fall in the win sequence: the level's score is the won score
    // and those.
    EXPECT_GT(mainscript::Score, c.score);
    EXPECT_EQ(prefs.GetInt("Score7"), std::max(c.storedScore, mainscript::Score));
    EXPECT_EQ(prefs.GetInt("Lifes"), 5) << "a win gives one life back";
  }
}

// A window closed during "Level cleared!" keeps the win: it is stored in the frame the level is won (the
// store saves at once), and raised again when the pots have paid.
TEST(WinSequence, TheWinIsStoredTheMomentItIsWon) {
  GameHarnessOptions options;
  options.level = 7;
  GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}), options);
  BeginPlay(game);
  mainscript::Score = 1500;
  game.Frames(1);
  LevelData::SetLimitAmount(0);
  GamePlay::Instance->SetGameStatus(GameState::Win);
  game.Frames(1);
  const Prefs& prefs = game.host().prefs();
  EXPECT_EQ(prefs.GetInt("Level.007.StarsCount"), 1);
  EXPECT_EQ(prefs.GetInt("Score7"), 1500);
  ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game.scene(), "MenuComplete"); }, 8));
  EXPECT_GT(mainscript::Score, 1500) << "the pots paid for the dropped field";
  EXPECT_EQ(prefs.GetInt("Score7"), mainscript::Score);
}

// A win under the first star (a hand-made or edited level) opens nothing on the map: the result screen says
// what a star needs, in the best score's place; a win with a star shows the best score as usual.
TEST(WinSequence, AWinWithoutAStarSaysWhatAStarNeeds) {
  for (int32_t score : {400, 1500}) {
    SCOPED_TRACE("won with " + std::to_string(score));
    GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}));
    BeginPlay(game);
    mainscript::Score = score;
    LevelData::SetLimitAmount(0);
    LevelData::star1 = 100000;  // above anything the dropped field pays
    LevelData::star2 = 200000;
    LevelData::star3 = 300000;
    if (score >= 1000) LevelData::star1 = 1000;
    GamePlay::Instance->SetGameStatus(GameState::Win);
    ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game.scene(), "MenuComplete"); }, 8));
    GameObject& hint = game.Object("Canvas/MenuComplete/StarHint");
    const bool starless = game.controller().stars == 0;
    EXPECT_EQ(starless, score < 1000);
    EXPECT_EQ(hint.activeSelf(), starless);
    EXPECT_EQ(game.Object("Canvas/MenuComplete/Leaderboard").activeSelf(), !starless);
    if (starless) {
      EXPECT_NE(hint.GetComponent<Text>()->text.find(FormatNumber(100000)), std::string::npos)
          << hint.GetComponent<Text>()->text;
    }
  }
}

TEST(WinSequence, StartsOncePerLevel) {
  GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}));
  BeginPlay(game);
  LevelData::SetLimitAmount(0);
  GamePlay::Instance->SetGameStatus(GameState::Win);
  game.Frames(2);
  GamePlay::Instance->SetGameStatus(GameState::Playing);
  GamePlay::Instance->SetGameStatus(GameState::Win);
  game.Seconds(8);
  const auto& played = game.host().recording()->played();
  EXPECT_EQ(
      std::count_if(played.begin(), played.end(), [](const PlayedClip& p) { return p.clip == "aplauds"; }),
      1);
}

TEST(LoseSequence, TheNoticeThenTheContinueOffer) {
  GameHarness game(LevelText(0, kSmallField));
  BeginPlay(game);
  LevelData::SetLimitAmount(0);
  game.controller().newBall = &game.Object("Spiders");  // the last shot's floating check still runs
  game.Frames(3);
  EXPECT_EQ(game.state(), GameState::Playing) << "the lose check waits for the floating check";
  game.controller().newBall.Reset();
  game.Frames(1);
  EXPECT_EQ(game.state(), GameState::GameOver);
  EXPECT_TRUE(MenuShown(game.scene(), "OutOfMoves"));
  EXPECT_TRUE(Played(game, "OutOfMoves"));
  game.Seconds(1.4);
  EXPECT_FALSE(MenuShown(game.scene(), "MenuPreGameOver"));
  game.Seconds(0.2);
  EXPECT_FALSE(MenuShown(game.scene(), "OutOfMoves"));
  EXPECT_TRUE(MenuShown(game.scene(), "MenuPreGameOver"));
}

TEST(LoseSequence, WithMovesLeftOnlyTheNoticeShows) {
  GameHarness game(LevelText(0, kSmallField));
  BeginPlay(game);
  LevelData::SetLimitAmount(4);
  GamePlay::Instance->SetGameStatus(GameState::GameOver);
  game.Frames(1);
  EXPECT_TRUE(MenuShown(game.scene(), "OutOfMoves"));
  game.Seconds(2);
  EXPECT_FALSE(MenuShown(game.scene(), "OutOfMoves"));
  EXPECT_FALSE(MenuShown(game.scene(), "MenuPreGameOver"));
}

TEST(LoseSequence, APopThatFinishesTheTargetOnTheLastMoveWins) {
  GameHarness game(LevelText(0, kSmallField));
  BeginPlay(game);
  LevelData::SetLimitAmount(0);
  game.controller().SetTargetCounter1(6);
  game.Frames(1);
  EXPECT_EQ(game.state(), GameState::Win);
  EXPECT_FALSE(MenuShown(game.scene(), "OutOfMoves"));
}

}  // namespace
}  // namespace qv
