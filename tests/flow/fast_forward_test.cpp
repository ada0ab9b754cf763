// Fast forward: a tap during the end-of-level bonus runs the game faster to the very same end, the result
// screen's stars included; a tap while
// a shot can be fired, or with the help switched off, changes nothing.
#include <gtest/gtest.h>

#include <optional>

#include "flow/FastForward.h"
#include "game_harness.h"
#include "platform/headless/scripted_input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "runtime/sim_probe.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

struct Ending {
  int32_t score = 0;
  int32_t stars = 0;
  uint64_t gameFrames = 0;  // frames the game ran
  int shownFrames = 0;      // frames the driver showed until the result
  int starShownFrames = 0;  // and then until its stars
};

// Five free places in the top row and a sixth star made as a pop would make it: the level is won as soon as
// it is played, and its 20 moves fly into the pots as the bonus. `tapAfter`: shown frames into the bonus at which the player taps (negative: never).
Ending PlayTheBonus(int tapAfter, bool helpOn = true) {
  GameHarnessOptions options;
  if (!helpOn) options.prefs["FastForward"] = 0;
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0", "2 2 2 2 2 2 2 2 2 2 2"}), options);
  EXPECT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  EXPECT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  EXPECT_TRUE(game.RunUntilState(GameState::Playing, 2));
  game.scene().InstantiateResource("Prefabs/TargetStar", game.FieldBubbles()[0]->position());
  EXPECT_TRUE(game.RunUntilState(GameState::Win, 2));
  Ending end;
  ScriptedInput finger(game.scene(), game.host().input());
  for (; end.shownFrames < 3000 && !MenuShown(game.scene(), "MenuComplete"); ++end.shownFrames) {
    if (end.shownFrames == tapAfter) finger.PointerDown({0, 0});
    if (end.shownFrames == tapAfter + 1) finger.PointerUp({0, 0});
    game.Frames(1);
  }
  EXPECT_TRUE(MenuShown(game.scene(), "MenuComplete"));
  end.score = mainscript::Score;
  end.stars = game.controller().stars;
  end.gameFrames = game.scene().time().frameCount;
  // The hurry goes on through the result screen's wait for its stars, and ends with the last of them.
  const auto* result = game.Object("Canvas/MenuComplete").GetComponent<AnimationManager>();
  for (int wait = 0; wait < 600 && !result->resultStarsShown; ++wait) {
    EXPECT_EQ(game.scene().time().framesPerShownFrame, tapAfter >= 0 && helpOn ? FastForward::kSpeed : 1);
    game.Frames(1);
    ++end.starShownFrames;
  }
  EXPECT_TRUE(result->resultStarsShown);
  game.Frames(1);
  EXPECT_EQ(game.scene().time().framesPerShownFrame, 1) << "normal speed once every star is shown";
  return end;
}

TEST(FastForward, ATapDuringTheBonusReachesTheSameEndSooner) {
  const Ending normal = PlayTheBonus(-1);
  const Ending hurried = PlayTheBonus(30);
  EXPECT_GT(normal.score, 0);
  EXPECT_EQ(hurried.score, normal.score);
  EXPECT_EQ(hurried.stars, normal.stars);
  // The same frames, run faster: the result shows in the same frame, and the fast frame shown then may run
  // the rest of its frames.
  EXPECT_GE(hurried.gameFrames, normal.gameFrames);
  EXPECT_LT(hurried.gameFrames, normal.gameFrames + FastForward::kSpeed);
  EXPECT_LT(hurried.shownFrames, normal.shownFrames * 2 / 3);
  EXPECT_LE(hurried.starShownFrames, normal.starShownFrames / FastForward::kSpeed + 1);

  const Ending off = PlayTheBonus(30, false);
  EXPECT_EQ(off.shownFrames, normal.shownFrames) << "switched off, a tap changes nothing";
}

struct Fall {
  int32_t score = 0;
  int fell = 0;
  bool ranFast = false;
  int shownFrames = 0;
};

// Three reds hold a block of twelve: the reds pop and the twelve fall into the pots. An animal hangs apart,
// so the level goes on. `tapAt`: where the player taps 20 frames into the fall (nothing: no tap).
Fall DropTheBlock(std::optional<Vec2> tapAt) {
  GameHarness game(LevelText(1, {"3 3 3 0 0 0 0 0 0 0 7", "1 2 1 2 0 0 0 0 0 0 0", "2 1 2 1 0 0 0 0 0 0 0",
                                 "1 2 1 2 0 0 0 0 0 0 0"}));
  EXPECT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  EXPECT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  auto* probe = game.scene().Service<runtime::SimProbe>();
  probe->BeginTurn();
  game.controller().checkBall = game.FieldBubbles()[0];
  ScriptedInput finger(game.scene(), game.host().input());
  Fall fall;
  int fallingFor = 0;
  for (; fall.shownFrames < 1200 && !(fallingFor > 0 && probe->TurnSettled()); ++fall.shownFrames) {
    if (probe->TurnResult().fell > 0) ++fallingFor;
    if (tapAt && fallingFor == 20) finger.PointerDown(*tapAt);
    if (tapAt && fallingFor == 21) finger.PointerUp(*tapAt);
    fall.ranFast |= game.scene().time().framesPerShownFrame > 1;
    game.Frames(1);
  }
  fall.score = mainscript::Score;
  fall.fell = probe->TurnResult().fell;
  EXPECT_EQ(game.state(), GameState::Playing);
  game.Frames(1);
  EXPECT_EQ(game.scene().time().framesPerShownFrame, 1) << "normal speed once the fall is over";
  return fall;
}

TEST(FastForward, ATapOnThePotsDuringALongFallHurriesItToTheSamePoints) {
  const Fall normal = DropTheBlock(std::nullopt);
  ASSERT_GE(normal.fell, FastForward::kLongFall);
  EXPECT_FALSE(normal.ranFast);
  const Fall hurried = DropTheBlock(Vec2{1.5f, -6.2f});
  EXPECT_TRUE(hurried.ranFast);
  EXPECT_EQ(hurried.fell, normal.fell);
  EXPECT_EQ(hurried.score, normal.score);
  EXPECT_LT(hurried.shownFrames, normal.shownFrames);
  // In the field, with a bubble ready, the tap is a shot and not a hurry.
  EXPECT_FALSE(DropTheBlock(Vec2{0.5f, 2.f}).ranFast);
}

TEST(FastForward, ATapWhileAShotCanFlyIsNoFastForward) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2 2"}));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  ASSERT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  ScriptedInput finger(game.scene(), game.host().input());
  finger.PointerDown({0, -3.5f});  // below the launch line: no shot either
  game.Frames(1);
  finger.PointerUp({0, -3.5f});
  game.Frames(1);
  EXPECT_EQ(game.scene().time().framesPerShownFrame, 1);
}

}  // namespace
}  // namespace qv
