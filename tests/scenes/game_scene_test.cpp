// The game scene as a whole: its named objects and layers, the shipped levels in view, the development keys
// and what the sim reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "field/layers.h"
#include "game_harness.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/game_sim_probe.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// Runs the whole game through GameHarness, on small level texts made up here or on level files
// from the source tree, and checks the scene from outside: by object names, bubble positions, fed
// keys and the fields the sim probe reports. Tests that need a resting field first run until
// PreTutorial, because the opening scroll still moves it before then. This helper reads in binary
// mode, so line endings reach the game unchanged; a file that cannot be opened gives an empty
// text.
std::string ShippedLevel(int n) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/Levels/" + std::to_string(n) + ".txt",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameScene, HasTheObjectsTheGameLooksUpByName) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  for (const char* path :
       {"GamePlay", "Main Camera", "-Meshes", "-Meshes/Creator", "-Meshes/-Ball", "-Meshes/TopBorder",
        "Canvas", "Canvas/PreTutorial", "Canvas/PreTutorial/Close", "Canvas/MenuComplete",
        "Canvas/MenuPreGameOver", "Canvas/LevelCleared", "Canvas/OutOfMoves", "CanvasScore", "CanvasPots",
        "CanvasPots/Black", "Music", "Spiders"})
    EXPECT_NE(game.FindAny(path), nullptr) << path;
  EXPECT_EQ(game.Object("Main Camera").tag, "MainCamera");
  EXPECT_NE(game.Object("Main Camera").GetComponent<mainscript>(), nullptr);
  EXPECT_EQ(game.Object("Spiders").children().size(), 6u);
  // Compares addresses: the controller must refer to these very objects, not to others of the same
  // name.
  EXPECT_EQ(game.controller().Balls.get(), &game.Object("-Meshes/-Ball"));
  EXPECT_EQ(game.controller().TopBorder.get(), &game.Object("-Meshes/TopBorder"));
  EXPECT_EQ(game.controller().creatorBall.get(), &game.builder());

  // Code uses the layer constants while the scene can look layers up by name, so both must give
  // the same numbers.
  PhysicsWorld& physics = *game.scene().Service<PhysicsWorld>();
  EXPECT_EQ(physics.NameToLayer("Border"), kBorderLayer);
  EXPECT_EQ(physics.NameToLayer("Ball"), kBallLayer);
  EXPECT_EQ(physics.NameToLayer("Mesh"), kMeshLayer);
  EXPECT_EQ(game.Object("LeftWall").layer, kBorderLayer);
  EXPECT_FALSE(physics.LayerCollides(kBallLayer, kMeshLayer));
  EXPECT_FALSE(physics.LayerCollides(kBallLayer, kBallLayer));
  EXPECT_TRUE(physics.LayerCollides(kLauncherLayer, kBorderLayer));
  EXPECT_TRUE(physics.LayerCollides(kLauncherLayer, kBallLayer));
  EXPECT_TRUE(physics.LayerCollides(kFallingLayer, kBorderLayer));
}

TEST(GameScene, AShotReboundsOffASideWall) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  GameObject& shot = game.scene().CreateObject("ballShot");
  shot.layer = kLauncherLayer;
  // With the wall's face at 3.95 and a radius of 0.3, the centre has 0.65 to go: about 0.04 s at
  // speed 15. The rest of the 0.3 s carries it back to roughly x = -0.2, well short of the left
  // wall, so exactly one rebound is measured.
  shot.SetPosition({3.0f, -2.f});
  auto& body = shot.AddComponent<Rigidbody>();
  // No gravity, full bounce and no friction leave the wall as the only thing that changes the
  // velocity; the limit of -14 allows for a small loss from 15.
  body.SetGravityScale(0);
  auto& circle = shot.AddComponent<CircleCollider>(0.3f);
  circle.SetBounciness(1);
  circle.SetFriction(0);
  body.SetVelocity({15, 0});
  game.Seconds(0.3);
  EXPECT_LT(body.velocity().x, -14.f) << "the wall sends the shot back at its speed";
  EXPECT_LT(shot.position().x, 3.95f);
}

// Each shipped level opens with its field in view: between the side walls, its lowest bubbles above the
// spiders' perches, and (for a field that hangs from the top) its top row no lower than the top of the view.
TEST(ShippedLevels, OpenWithTheirFieldInView) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    testing::GameHarnessOptions options;
    options.level = n;
    GameHarness game(ShippedLevel(n), options);
    // Positions are measured only after the opening scroll; earlier they would show a field still
    // on its way.
    ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
    std::vector<GameObject*> bubbles = game.FieldBubbles();
    ASSERT_GT(bubbles.size(), 20u);
    const Camera* camera = Camera::Main(game.scene());
    ASSERT_NE(camera, nullptr);
    // The orthographic size is half the height of the view. Comparing it directly with world
    // heights assumes a camera centred at y = 0.
    const float halfHeight = camera->orthographicSize;
    // Both start beyond any expected height, so the first bubble replaces them; the count check
    // above ensures there is one.
    float lowest = 100, highest = -100;
    for (GameObject* b : bubbles) {
      const Vec2 p = b->position();
      // The walls stand at 3.95 on either side and 0.3 is a bubble's radius, so centres must lie
      // between -3.65 and 3.65.
      EXPECT_GT(p.x, -3.95f + 0.3f) << b->name;
      EXPECT_LT(p.x, 3.95f - 0.3f) << b->name;
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
    EXPECT_GT(lowest, -3.3f + 0.5f) << "above the perches";
    EXPECT_LT(lowest, halfHeight - 1.f);
    // The mode is static and belongs to the level loaded last, so it is read while this round's
    // game is alive.
    if (LevelData::mode == ModeGame::Rounded) {
      EXPECT_LT(highest, halfHeight - 0.3f) << "a rounded field shows whole";
    } else {
      // The top row may be above the view, or at most 2.5 below its upper edge.
      EXPECT_GE(highest, halfHeight - 2.5f) << "the field still hangs from the top";
    }
  }
}

TEST(DevelopmentKeys, WorkOnlyInDevelopmentRuns) {
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development" : "release");
    testing::GameHarnessOptions options;
    options.development = development;
    GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}, 20), options);
    ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
    Input& input = game.host().input();
    // A key has to be down while a frame runs for the game to notice it, hence a frame between
    // each press and release.
    input.FeedKey(Key::M, true);
    game.Frames(1);
    input.FeedKey(Key::M, false);
    game.Frames(1);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), development ? 1.f : 20.f);
    // The steps build on each other: in a development run M has cut the 20 moves to 1, L now takes
    // them to 0 and ends the game, and W then wins even from GameOver. A release run must stay at
    // 20 moves in PreTutorial throughout.
    input.FeedKey(Key::L, true);
    game.Frames(1);
    input.FeedKey(Key::L, false);
    EXPECT_EQ(game.state(), development ? GameState::GameOver : GameState::PreTutorial);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), development ? 0.f : 20.f);
    input.FeedKey(Key::W, true);
    game.Frames(1);
    input.FeedKey(Key::W, false);
    EXPECT_EQ(game.state(), development ? GameState::Win : GameState::PreTutorial);
  }
}

TEST(GameSimProbe, ReportsTheLevelAndItsRestingBubbles) {
  testing::GameHarnessOptions options;
  options.level = 3;
  // Four cells are filled, which gives the four field entries, and the two 7s are the centerballs
  // that make up the target's total of 2. The level number 3 comes from the options, not from this
  // text.
  GameHarness game(LevelText(1, {"1 7 0 0 0 0 0 0 0 0 0", "0 0 7 3 0 0 0 0 0 0 0"}, 25), options);
  auto* probe = game.scene().Service<runtime::SimProbe>();
  ASSERT_NE(probe, nullptr);
  nlohmann::json state;
  // Read before any frame is run by the test, so the game is still blocked and the first bubble is
  // at its starting place.
  probe->AddStateFields(state);
  EXPECT_EQ(state["state"], "BlockedGame");
  EXPECT_EQ(state["level"], 3);
  EXPECT_EQ(state["mode"], "Animals");
  EXPECT_EQ(state["moves"], 25);
  EXPECT_EQ(state["target"], nlohmann::json({{"counter", 0}, {"total", 2}}));
  ASSERT_EQ(state["field"].size(), 4u);
  EXPECT_EQ(state["field"][0]["tag"], "blue");
  EXPECT_EQ(state["field"][1]["tag"], "centerball");
  EXPECT_NEAR(state["field"][0]["x"].get<float>(), -3.5f, 1e-4);
  EXPECT_NEAR(state["field"][0]["y"].get<float>(), 5.1f, 1e-4);
  EXPECT_FALSE(probe->ShooterReady()) << "no bubble waits in a launcher";
  EXPECT_FALSE(probe->TurnSettled()) << "the opening scroll is under way";
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  EXPECT_TRUE(probe->TurnSettled());

  // Only the flag is set and no frame follows, so the object still exists; the probe has to leave
  // it out because of the flag, which takes the count from 4 to 3.
  game.FieldBubbles()[0]->GetComponent<ball>()->SetDestroyed(true);
  nlohmann::json after;
  probe->AddStateFields(after);
  EXPECT_EQ(after["field"].size(), 3u) << "a burst bubble no longer rests in the field";
}

TEST(GameSimProbe, CountsWhatTheWatchedTurnPoppedAndDropped) {
  GameHarness game(LevelText(0, {"1 1 2 2 0 0 0 0 0 2 2"}));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  auto* probe = game.scene().Service<runtime::SimProbe>();
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  // Counting starts here, so the changes that stand for the turn come after it.
  probe->BeginTurn();
  game.controller().checkBall = bubbles[3];  // a shot waits for its turn step: the turn runs
  bubbles[0]->GetComponent<ball>()->SetDestroyed(true);
  game.scene().Destroy(*bubbles[0]);  // at the end of the frame, as a burst removes its bubble
  bubbles[1]->GetComponent<ball>()->falling = true;
  // Added to the score rather than assigned, since the result should be what this turn gained.
  mainscript::Score += 120;
  game.Frames(1);
  EXPECT_FALSE(probe->TurnSettled());
  // The falling bubble and the waiting shot are both cleared before the next frame, in which the
  // probe should see the turn end and close its counts.
  bubbles[1]->GetComponent<ball>()->falling = false;
  game.controller().checkBall.Reset();
  game.Frames(1);
  EXPECT_TRUE(probe->TurnSettled());
  bubbles[2]->GetComponent<ball>()->SetDestroyed(true);  // after the turn: not counted
  game.Frames(1);
  runtime::TurnCounters counters = probe->TurnResult();
  // Only the first bubble counts: it was destroyed during the turn, and its removal at the end of
  // that frame must not lose it.
  EXPECT_EQ(counters.popped, 1);
  EXPECT_EQ(counters.fell, 1);
  EXPECT_EQ(counters.points, 120);
}

}  // namespace
}  // namespace qv
