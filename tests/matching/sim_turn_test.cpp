// What the sim learns of a turn: it is settled only once the floating check, the falls and the scroll are
// done, and it counts what popped, what fell and what was paid.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "platform/ui.h"
#include "runtime/sim_probe.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

TEST(SimTurn, SettlesAfterTheFloatingCheckAndCountsPopsFallsAndPoints) {
  GameHarness game(LevelText(0, {"3 3 3 1 1 1 1 1 1 1 1", "2 2 0 0 0 0 0 0 0 0 0"}));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  ASSERT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  auto* probe = game.scene().Service<runtime::SimProbe>();
  probe->BeginTurn();
  game.controller().checkBall = game.FieldBubbles()[0];
  game.Frames(1);
  int frames = 0;
  bool fellBeforeSettling = false;
  while (!probe->TurnSettled() && frames < 600) {
    fellBeforeSettling |= probe->TurnResult().fell > 0;
    game.Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 36) << "not settled while the floating check waits its 0.6 s";
  EXPECT_TRUE(fellBeforeSettling);
  EXPECT_TRUE(probe->TurnSettled());
  const runtime::TurnCounters turn = probe->TurnResult();
  EXPECT_EQ(turn.popped, 3);
  EXPECT_EQ(turn.fell, 2);
  EXPECT_EQ(turn.points, mainscript::Score);
  EXPECT_GT(turn.points, 120) << "the group and the pots";
  EXPECT_EQ(game.controller().floatingChecksRunning, 0);
}

}  // namespace
}  // namespace qv
