// The turn controller's per-frame step: the turn step with its drop timer, and the outcome checks in their
// order.
#include "flow/mainscript.h"

#include <gtest/gtest.h>

#include "flow/GamePlay.h"
#include "levels/level_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "shooter/ball.h"

namespace qv {
namespace {

// The scene holds just the status holder, the controller and one shot, with no field built. Tests
// stand in for the shooter by writing the controller's fields and then stepping single frames.
// LevelData is static, so it is reset before and after each test; otherwise a move limit or mode
// would leak into the next one.
class MainscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelData::Reset();
    scene.Build([&] {
      holder = &scene.CreateObject("GamePlay").AddComponent<GamePlay>();
      controller = &scene.CreateObject("Main Camera").AddComponent<mainscript>();
      shot = &scene.CreateObject("ball1");
      shot->AddComponent<ball>().SetEnabled(false);
    });
    // After this frame the status is BlockedGame, so a test sets its own state after SetUp.
    Frame();
  }
  void TearDown() override { LevelData::Reset(); }
  void Frame() { loop.RunFrame(kFrame); }
  double Now() const { return scene.time().time; }

  // Thirty of these frames make 0.6 s, enough to outlast the half-second drop timer.
  static constexpr float kFrame = 0.02f;
  Scene scene;
  // The loop keeps working on the scene, so it is declared after it: built later and destroyed
  // earlier.
  FrameLoop loop{scene};
  // These three pointers own nothing; the scene holds the objects, and they stay valid while it
  // does.
  GamePlay* holder = nullptr;
  mainscript* controller = nullptr;
  GameObject* shot = nullptr;
};

TEST_F(MainscriptTest, StartBlocksTheGame) {
  EXPECT_EQ(holder->GameStatus(), GameState::BlockedGame);
}

// The settled shot in checkBall is what triggers the turn step. One frame takes the move (10 to
// 9), empties checkBall and, because the miss count has reached its threshold, zeroes the count
// and arms the timer.
TEST_F(MainscriptTest, AMissTakesAMoveAndArmsTheDropTimer) {
  LevelData::SetLimitAmount(10);
  holder->SetGameStatus(GameState::Playing);
  controller->bounceCounter = 1;  // the colour check counted a miss
  controller->checkBall = shot;
  Frame();
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 9);
  EXPECT_FALSE(controller->checkBall);
  EXPECT_EQ(controller->bounceCounter, 0);
  // The timer holds the scene time at which it ends, not the time remaining, and 0 means it is not
  // armed.
  EXPECT_NEAR(controller->dropDownTime, Now() + 0.5, 1e-4);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(controller->dropDownTime, 0) << "the drop timer runs out and starts the field index rebuild";
}

// Here bounceCounter is left alone and the colour check itself decides. The move is taken just as
// for a miss, so the timer is the only difference between the two outcomes.
TEST_F(MainscriptTest, APopTakesAMoveWithoutTheDropTimer) {
  LevelData::SetLimitAmount(10);
  holder->SetGameStatus(GameState::Playing);
  // Two red bubbles beside the red shot: a group of three pops.
  for (GameObject* o : {shot, &scene.CreateObject("ball2"), &scene.CreateObject("ball3")}) {
    o->tag = "red";
    o->layer = 9;
    // The shot already got its ball in SetUp, so only the two new bubbles need one.
    if (!o->GetComponent<ball>()) o->AddComponent<ball>().SetEnabled(false);
  }
  // The two neighbours lie about 0.67 from the shot and from each other, since (0.34, 0.58) is
  // 0.672 long. Each bubble of the three therefore touches the other two.
  scene.Find("ball2")->SetPosition({0.67f, 0});
  scene.Find("ball3")->SetPosition({0.33f, -0.58f});
  controller->checkBall = shot;
  Frame();
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 9);
  EXPECT_EQ(controller->dropDownTime, 0);
}

// A shot that settles outside Playing is kept, not dropped: checkBall stays set and the limit
// stays at 10, then the first Playing frame charges the move once.
TEST_F(MainscriptTest, AShotSettledDuringPauseWaitsForPlaying) {
  LevelData::SetLimitAmount(10);
  holder->SetGameStatus(GameState::Pause);
  controller->checkBall = shot;
  Frame();
  EXPECT_TRUE(controller->checkBall);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 10);
  holder->SetGameStatus(GameState::Playing);
  Frame();
  EXPECT_FALSE(controller->checkBall);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 9);
}

// Both edges of the range are checked from each side: 2 against 3, and 8 against 9.
TEST(MissThreshold, OneExceptAtStagesThreeToEight) {
  EXPECT_EQ(mainscript::MissThreshold(1), 1);
  EXPECT_EQ(mainscript::MissThreshold(2), 1);
  EXPECT_EQ(mainscript::MissThreshold(3), 2);
  EXPECT_EQ(mainscript::MissThreshold(8), 2);
  EXPECT_EQ(mainscript::MissThreshold(9), 1);
}

struct OutcomeCase {
  const char* name;
  ModeGame mode;
  int counter;
  // Zero in the Vertical and Rounded rows, which still win at six and at one; only the Animals
  // rows depend on it.
  int totalTargets;
  float moves;
  GameState state;
  bool shotPending;  // newBall still set: the last shot's floating check has not finished
  GameState expected;
};

class OutcomeTest : public MainscriptTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The state is set last, after the counters and the pending shot, and a single frame then has to
// give the outcome. A row that expects its own starting state proves that no check fired.
TEST_P(OutcomeTest, ChecksRunInTheirOrder) {
  const OutcomeCase& c = GetParam();
  LevelData::mode = c.mode;
  LevelData::SetLimitAmount(c.moves);
  controller->SetTargetCounter1(c.counter);
  controller->TotalTargets = c.totalTargets;
  if (c.shotPending) controller->newBall = shot;
  holder->SetGameStatus(c.state);
  Frame();
  EXPECT_EQ(holder->GameStatus(), c.expected) << GameStateName(holder->GameStatus());
}

// The rows pin the order of the checks. Vertical with six targets and no moves wins, so the win
// check comes before the lose check. Rounded wins only from WaitForTarget2: with its centre
// counted during Playing and no moves left, the lose check takes the level. The last argument
// turns each row's name into the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeTest,
    ::testing::Values(OutcomeCase{"VerticalWinOnTheLastMove", ModeGame::Vertical, 6, 0, 0, GameState::Playing,
                                  false, GameState::Win},
                      OutcomeCase{"VerticalShortOfTheTargetLoses", ModeGame::Vertical, 5, 0, 0,
                                  GameState::Playing, false, GameState::GameOver},
                      OutcomeCase{"VerticalTargetWaitsForPlaying", ModeGame::Vertical, 6, 0, 3,
                                  GameState::WaitForTarget2, false, GameState::WaitForTarget2},
                      OutcomeCase{"RoundedWinsFromWaitForTarget", ModeGame::Rounded, 1, 0, 0,
                                  GameState::WaitForTarget2, false, GameState::Win},
                      OutcomeCase{"RoundedCentreCountedWhilePlayingFallsThroughToTheLoseCheck",
                                  ModeGame::Rounded, 1, 0, 0, GameState::Playing, false, GameState::GameOver},
                      OutcomeCase{"AnimalsAllFreed", ModeGame::Animals, 3, 3, 5, GameState::Playing, false,
                                  GameState::Win},
                      OutcomeCase{"AnimalsWithoutAnimalsWinsAtOnce", ModeGame::Animals, 0, 0, 5,
                                  GameState::Playing, false, GameState::Win},
                      OutcomeCase{"NoLossWhileTheLastShotIsProcessed", ModeGame::Animals, 2, 3, 0,
                                  GameState::Playing, true, GameState::Playing},
                      OutcomeCase{"MovesLeftKeepPlaying", ModeGame::Vertical, 0, 0, 4, GameState::Playing,
                                  false, GameState::Playing},
                      OutcomeCase{"NoLossOutsidePlaying", ModeGame::Vertical, 0, 0, 0, GameState::PreTutorial,
                                  false, GameState::PreTutorial}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
