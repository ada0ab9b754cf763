// When the sim may call a turn settled: not before the shot's group has burst and its popped bubbles are
// gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "field/ColorBallScript.h"
#include "runtime/sim_probe.h"
#include "shooter/shooter_harness.h"

namespace qv {
namespace {

using testing::LevelText;
using testing::ShooterGame;
using testing::ThreeColourRow;

// A blue shot straight up comes to rest under the two blue bubbles of row 1, which hang beside a blue one
// of row 0: four pop, and nothing hangs from them, so nothing falls to keep the turn open.
const std::string kGroupOfFour = LevelText(0, {ThreeColourRow(0), "0 0 0 0 1 1 0 0 0 0 0"});

TEST(GameSimProbe, ATurnThatPopsSettlesOnlyOnceThePoppedBubblesAreGone) {
  ShooterGame game(kGroupOfFour);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  shot->GetComponent<ColorBallScript>()->SetColor(BallColor::blue);
  auto* probe = game.scene().Service<runtime::SimProbe>();
  probe->BeginTurn();
  game.Shoot({0, 2});

  // The frame in which the shot jumps into its cell also runs the turn step, which starts the group's burst.
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(game.game().RunUntil([&] { return !record.enabled(); }, 3));
  ASSERT_FALSE(record.findMesh) << "it has come to rest in a cell";
  EXPECT_FALSE(probe->TurnSettled());

  std::vector<Ref<GameObject>> popped;
  const auto notePopped = [&] {
    for (const ball* bubble : game.scene().FindObjectsOfType<ball>())
      if (bubble->Destroyed() && std::ranges::find(popped, &bubble->gameObject()) == popped.end())
        popped.emplace_back(&bubble->gameObject());
  };
  ASSERT_TRUE(game.game().RunUntil(
      [&] {
        notePopped();
        return probe->TurnSettled();
      },
      5));
  EXPECT_EQ(popped.size(), 4u) << "the shot, the two of row 1 and the one of row 0";
  for (const Ref<GameObject>& bubble : popped) EXPECT_FALSE(bubble) << "a popped bubble is still there";
  EXPECT_EQ(probe->TurnResult().popped, 4);
  EXPECT_EQ(game.game().controller().floatingChecksRunning, 0);
}

// The state names the two launcher bubbles where they sit and counts the bubbles on their way to the pots:
// the two greens hang only from the reds that pop, so both fall.
TEST(GameSimProbe, TheStateShowsTheLauncherBubblesAndHowManyFall) {
  ShooterGame game(LevelText(0, {"3 3 3 1 1 1 1 1 1 1 1", "2 2 0 0 0 0 0 0 0 0 0"}));
  game.Play();
  ASSERT_NE(game.WaitForShot(), nullptr);
  auto* probe = game.scene().Service<runtime::SimProbe>();
  const auto state = [&] {
    nlohmann::json s;
    probe->AddStateFields(s);
    return s;
  };
  const auto slotJson = [](const GameObject* bubble) {
    return nlohmann::json{{"tag", bubble->tag}, {"x", bubble->position().x}, {"y", bubble->position().y}};
  };
  nlohmann::json before = state();
  EXPECT_EQ(before["launcher"]["catapult"], slotJson(game.InCatapult()));
  ASSERT_NE(game.InSecond(), nullptr);
  EXPECT_EQ(before["launcher"]["second"], slotJson(game.InSecond()));
  EXPECT_EQ(before["falling"], 0);

  probe->BeginTurn();
  game.game().controller().checkBall = game.game().FieldBubbles()[0];
  int mostFalling = 0;
  ASSERT_TRUE(game.game().RunUntil(
      [&] {
        mostFalling = std::max(mostFalling, state()["falling"].get<int>());
        return probe->TurnSettled();
      },
      10));
  EXPECT_EQ(mostFalling, 2);
  EXPECT_EQ(state()["falling"], 0) << "the pots have caught them";
  EXPECT_EQ(probe->TurnResult().fell, 2);
}

}  // namespace
}  // namespace qv
