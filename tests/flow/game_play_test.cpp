// The state setter of GamePlay and its side effects.
#include <gtest/gtest.h>

#include "flow/GamePlay.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace qv {
namespace {

// Drives the GamePlay state setter in a small scene that holds just a canvas, a hidden PreTutorial
// panel and the component itself. Each test writes states, lets frames run where a timed wait is
// involved, then reads back the state or the panel's visibility.
class GamePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Build([&] {
      GameObject& canvas = scene.CreateObject("Canvas");
      panel = &scene.CreateObject("PreTutorial", &canvas);
      panel->SetActive(false);
      holder = &scene.CreateObject("GamePlay").AddComponent<GamePlay>();
    });
    loop.RunFrame(kFrame);
  }
  void RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so an inexact division cannot drop a frame:
    // 0.9 s gives 45 frames.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) loop.RunFrame(kFrame);
  }

  static constexpr float kFrame = 0.02f;
  Scene scene;
  FrameLoop loop{scene};
  GameObject* panel = nullptr;
  GamePlay* holder = nullptr;
};

TEST_F(GamePlayTest, WaitAfterCloseReturnsToPlayingAfterOneSecond) {
  holder->SetGameStatus(GameState::BlockedGame);
  holder->SetGameStatus(GameState::WaitAfterClose);
  RunSeconds(0.9);
  EXPECT_EQ(holder->GameStatus(), GameState::WaitAfterClose);
  RunSeconds(0.2);
  EXPECT_EQ(holder->GameStatus(), GameState::Playing);
}

TEST_F(GamePlayTest, WritingWaitAfterCloseAgainStartsASecondWait) {
  holder->SetGameStatus(GameState::WaitAfterClose);
  RunSeconds(0.5);
  holder->SetGameStatus(GameState::WaitAfterClose);  // same state: only the wait starts again
  RunSeconds(0.6);                                   // the first wait has ended
  ASSERT_EQ(holder->GameStatus(), GameState::Playing);
  // At 1.1 s the first wait is over but the second, begun at 0.5 s, runs until 1.5 s. It then sets
  // Playing even over this Pause.
  holder->SetGameStatus(GameState::Pause);
  RunSeconds(0.5);  // the second wait ends 1 s after its own start
  EXPECT_EQ(holder->GameStatus(), GameState::Playing);
}

TEST_F(GamePlayTest, PreTutorialShowsThePanelOnlyWhenNotComingFromPlaying) {
  holder->SetGameStatus(GameState::Playing);
  holder->SetGameStatus(GameState::PreTutorial);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(holder->GameStatus(), GameState::PreTutorial);

  holder->SetGameStatus(GameState::BlockedGame);
  holder->SetGameStatus(GameState::PreTutorial);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(GamePlayTest, TheSameStateAgainChangesNothing) {
  holder->SetGameStatus(GameState::BlockedGame);
  holder->SetGameStatus(GameState::PreTutorial);
  // The panel is hidden by hand, so that showing it a second time would be noticed.
  panel->SetActive(false);
  holder->SetGameStatus(GameState::PreTutorial);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace qv
