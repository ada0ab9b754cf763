// The field scroll after a turn and at the start of a level, the top line and the map camera's size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "field/CameraSize.h"
#include "field/RemainLine.h"
#include "game_harness.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shooter/ball.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// A full top row, so that the level does not win at once (a free top place counts towards the target); the
// tests move the first bubble where they want it.
const std::vector<std::string> kTopRow = {"1 2 1 2 1 2 1 2 1 2 1"};

struct ScrollCase {
  const char* name;
  float topAt;       // the top border is put here
  float bubbleAt;    // and the level's one bubble here
  bool burst;        // the bubble has already burst
  GameState before;  // the state while the field moves
  float move;        // how far the field moves (up is positive)
  int rowsAdded;
  GameState after;
};

class AfterTurnScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(AfterTurnScroll, BringsTheLowestBubbleToItsHeight) {
  const ScrollCase& c = GetParam();
  GameHarness game(LevelText(0, kTopRow));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  GameObject& meshes = game.Object("-Meshes");
  GameObject& top = game.Object("-Meshes/TopBorder");
  meshes.SetPosition(meshes.position() + Vec2{0, c.topAt - top.position().y});
  GameObject& bubble = *game.FieldBubbles().front();
  bubble.SetPosition({bubble.position().x, c.bubbleAt});
  if (c.burst) bubble.GetComponent<ball>()->SetDestroyed(true);
  SetCurrentGameState(c.before);
  const float start = meshes.position().y;
  const int rows = game.builder().lastRow;
  ASSERT_EQ(game.controller().TargetCounter1(), 0);

  game.builder().MoveLevelDown();
  EXPECT_TRUE(game.builder().scrolling());
  ASSERT_TRUE(game.RunUntil([&] { return !game.builder().scrolling(); }, 3));
  EXPECT_NEAR(meshes.position().y - start, c.move, 1e-3f);
  EXPECT_EQ(game.builder().lastRow - rows, c.rowsAdded);
  EXPECT_EQ(game.state(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterTurnScroll,
    ::testing::Values(
        // The lowest bubble comes to -1.3 + 1.5 = 0.2.
        ScrollCase{"DownToTheLowest", 9, 3, false, GameState::Playing, -2.8f, 0, GameState::Playing},
        ScrollCase{"AHighFieldRisesForALowBubble", 9, -2, false, GameState::Playing, 2.2f, 1,
                   GameState::Playing},
        ScrollCase{"StillWhenTheTopIsDown", 4, 2, false, GameState::WaitForTarget2, 0, 0, GameState::Playing},
        ScrollCase{"RisesWithANewRow", 4, -2, false, GameState::Playing, 2.2f, 1, GameState::Playing},
        ScrollCase{"BurstBubblesDoNotCount", 4, -2, true, GameState::Playing, 0, 0, GameState::Playing},
        ScrollCase{"GameOverStays", 4, 2, false, GameState::GameOver, 0, 0, GameState::GameOver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AfterTurnScroll, ADownwardMoveStopsOnceTheTopBorderIsDown) {
  GameHarness game(LevelText(0, kTopRow));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  GameObject& meshes = game.Object("-Meshes");
  GameObject& top = game.Object("-Meshes/TopBorder");
  meshes.SetPosition(meshes.position() + Vec2{0, 7 - top.position().y});
  GameObject& bubble = *game.FieldBubbles().front();
  bubble.SetPosition({bubble.position().x, 3});
  game.builder().MoveLevelDown();
  ASSERT_TRUE(game.RunUntil([&] { return !game.builder().scrolling(); }, 3));
  EXPECT_LE(top.position().y, 5.5f);
  EXPECT_GT(top.position().y, 5.0f)
      << "it stops where it is, well short of the 2.8 units to the bubble's height";
}

// The divisor grows by a frame time / 1.5 each frame, so the move is done once (n - 1) dt >= 0.5 + n dt
// / 1.5: at 60 frames per second about 93 frames into the move (its first frame leaves the field where it
// is).
TEST(AfterTurnScroll, AFullMoveTakesAboutOneAndAHalfSeconds) {
  GameHarness game(LevelText(0, kTopRow));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  GameObject& meshes = game.Object("-Meshes");
  GameObject& bubble = *game.FieldBubbles().front();
  bubble.SetPosition({bubble.position().x, -3});
  const float start = meshes.position().y;
  const float target = start + 1.5f + (-1.3f + 3);
  ASSERT_GT(game.Object("-Meshes/TopBorder").position().y, 5) << "the top row comes down with the rest";
  game.builder().MoveLevelDown();
  ASSERT_TRUE(game.RunUntil([&] { return meshes.position().y != start; }, 1));
  int frames = 1;  // the first frame of the move has run
  while (meshes.position().y < target - 1e-4f && frames < 300) {
    game.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 93, 2);
  EXPECT_NEAR(meshes.position().y, target, 1e-3f);
}

TEST(LevelStart, TheOpeningScrollLiftsALowBubbleToItsHeight) {
  GameHarness game(LevelText(0, kTopRow));
  GameObject& meshes = game.Object("-Meshes");
  const float start = meshes.position().y;
  GameObject& bubble = *game.FieldBubbles().front();
  bubble.SetPosition({bubble.position().x, -20});  // before the scroll looks, 0.1 s in
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  EXPECT_NEAR(meshes.position().y - start, 21.2f, 1e-3f);
}

TEST(RowDrop, TheArcadeDropAddsATopRowOfLevelColours) {
  GameHarness game(LevelText(0, kTopRow));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  const size_t before = game.FieldBubbles().size();
  game.controller().dropDown();
  EXPECT_TRUE(game.controller().dropingDown);
  EXPECT_EQ(game.FieldBubbles().size(), before + 11);
}

struct CameraCase {
  float width, height;
  std::optional<float> size;
};

class MapCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(MapCamera, TakesTheSizeOfItsScreen) {
  EXPECT_EQ(CameraSize::SizeForScreen(GetParam().width, GetParam().height), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapCamera,
                         ::testing::Values(CameraCase{1080, 1920, 7.1f}, CameraCase{1080, 2340, 7.5f},
                                           CameraCase{1080, 2400, std::nullopt}, CameraCase{768, 1024, 5.34f},
                                           CameraCase{800, 1280, 6.4f}, CameraCase{0, 1920, std::nullopt}));

TEST(MapCamera, SizesItsCameraOnlyInTheMapScene) {
  for (const char* sceneName : {"map", "game"}) {
    SCOPED_TRACE(sceneName);
    Scene scene;
    scene.RegisterScene(sceneName, [](Scene& s) {
      GameObject& o = s.CreateObject("Main Camera");
      o.AddComponent<Camera>().orthographicSize = 3;
      o.AddComponent<CameraSize>();
    });
    ASSERT_TRUE(scene.LoadSceneNow(sceneName));
    FrameLoop(scene).RunFrame(0.02f);  // no renderer: the 1080 x 1920 reference screen
    EXPECT_EQ(scene.FindObjectOfType<Camera>()->orthographicSize,
              std::string(sceneName) == "map" ? 7.1f : 3.f);
  }
}

struct LineCase {
  float cameraSize;
  float y;
};

class TopLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(TopLine, SitsForItsCameraAndSpansTheView) {
  Scene scene;
  scene.Build([&] {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>().orthographicSize = GetParam().cameraSize;
    GameObject& line = scene.CreateObject("RemainLine");
    line.SetPosition({1, 4});
    line.AddComponent<LineRenderer>();
    line.AddComponent<RemainLine>();
  });
  FrameLoop(scene).RunFrame(0.02f);
  GameObject* line = scene.Find("RemainLine");
  EXPECT_EQ(line->position(), (Vec2{GetParam().y == 4 ? 1.f : 0.f, GetParam().y}));
  EXPECT_EQ(line->GetComponent<LineRenderer>()->points,
            (std::vector<Vec2>{{-8, GetParam().y}, {8, GetParam().y}}));
}

INSTANTIATE_TEST_SUITE_P(Cameras, TopLine,
                         ::testing::Values(LineCase{5, 5.8f}, LineCase{6, 6.7f}, LineCase{7.1f, 4}));

}  // namespace
}  // namespace qv
