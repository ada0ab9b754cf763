#pragma once
// The real game scene with a hand on the launcher: play a level, wait for a bubble in the catapult, aim and
// release as a finger would (world points through the main camera), and read the slots and the shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "game_harness.h"
#include "platform/headless/scripted_input.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shooter/ball.h"

namespace qv::testing {

class ShooterGame {
 public:
  explicit ShooterGame(const std::string& levelText, GameHarnessOptions options = {})
      : game_(levelText, options) {}

  GameHarness& game() { return game_; }
  Scene& scene() { return game_.scene(); }
  Input& input() { return game_.host().input(); }

  // Past the opening scroll and the goal panel, as a player closing it.
  void Play() {
    ASSERT_TRUE(game_.RunUntilState(GameState::PreTutorial, 5));
    ASSERT_TRUE(game_.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
    ASSERT_EQ(game_.state(), GameState::Playing);
  }
  // Runs until a bubble waits ready in the catapult; that bubble, or null.
  GameObject* WaitForShot(double seconds = 3) {
    game_.RunUntil([&] { return ReadyBubble() != nullptr; }, seconds);
    return ReadyBubble();
  }
  Grid& Slot(const char* name) { return *game_.Object(name).GetComponent<Grid>(); }
  GameObject* InCatapult() { return Slot("boxCatapult").Busy(); }
  GameObject* InSecond() { return Slot("boxSecond").Busy(); }

  // A screen point that the main camera maps back to exactly this world height (at the given x), so a
  // release line can be tested to the last bit.
  Vec2 ScreenPointAt(float x, float worldY) {
    const Camera* camera = Camera::Main(scene());
    Vec2 screen = camera->WorldToScreenPoint({x, worldY});
    for (int i = 0; i < 64 && camera->ScreenToWorldPoint(screen).y != worldY; ++i)
      screen.y = std::nextafter(screen.y, camera->ScreenToWorldPoint(screen).y < worldY ? 1e9f : -1e9f);
    EXPECT_EQ(camera->ScreenToWorldPoint(screen).y, worldY) << "no screen point maps to y = " << worldY;
    return screen;
  }
  void Press(Vec2 world) {
    ScriptedInput(scene(), input()).PointerDown(world);
    game_.Frames(1);
  }
  void Move(Vec2 world) {
    ScriptedInput(scene(), input()).PointerMove(world);
    game_.Frames(1);
  }
  void Release(Vec2 world) {
    ScriptedInput(scene(), input()).PointerUp(world);
    game_.Frames(1);
  }
  // Press and release at a world point, as `sim shoot` does; the bubble that was in the catapult.
  GameObject* Shoot(Vec2 world) {
    GameObject* shot = InCatapult();
    Press(world);
    Release(world);
    return shot;
  }
  // Runs until the shot has come to rest in a cell (or the time is up); true when it did. A shot that pops
  // (and is removed a second later) never counts as settled.
  bool RunUntilSettled(GameObject* shot, double seconds = 3) {
    Ref<GameObject> watched(shot);
    return game_.RunUntil([&] { return Settled(watched.get()); }, seconds);
  }
  static bool Settled(GameObject* shot) {
    const ball* record = shot ? shot->GetComponent<ball>() : nullptr;
    return record && !record->enabled() && !record->findMesh && shot->layer == 9;
  }
  // What the end of the floating check does for the turn (that check is the matching work's): the shot of
  // the turn is done and the next may fly.
  void EndTurn() {
    game_.controller().newBall.Reset();
    game_.controller().newBall2.Reset();
  }
  Rigidbody* BodyOf(GameObject* o) { return o ? o->GetComponent<Rigidbody>() : nullptr; }

 private:
  GameObject* ReadyBubble() {
    GameObject* bubble = InCatapult();
    const ball* record = bubble ? bubble->GetComponent<ball>() : nullptr;
    return record && record->newBall && !record->launched ? bubble : nullptr;
  }
  GameHarness game_;
};

// The centre of cell (row, column) of a field that has not scrolled.
inline Vec2 CellCentre(int row, int column) {
  return {-3.5f + 0.67f * static_cast<float>(column) + (row % 2 ? 0.33f : 0.f),
          5.1f - 0.58f * static_cast<float>(row)};
}

// Row r of a field in three colours where no two neighbours share one (odd rows sit half a cell to the
// right): a shot of any of them finds at most one bubble of its colour beside it, so nothing pops.
inline std::string ThreeColourRow(int r) {
  return r % 2 == 0 ? "1 2 3 1 2 3 1 2 3 1 2" : "3 1 2 3 1 2 3 1 2 3 1";
}

inline std::string FullRow(int code) {
  const std::string cell = std::to_string(code);
  std::string row = cell;
  for (int c = 1; c < 11; ++c) row.append(" ").append(cell);
  return row;
}

}  // namespace qv::testing
