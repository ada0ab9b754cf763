// Snapping on a small field of hand-placed cells: which cell the search takes, how it widens, the hit wave,
// and the mover's cell moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "field/Grid.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"
#include "shooter_harness.h"

namespace qv {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;  // one physics step a frame

class SmallField : public ::testing::Test {
 protected:
  void SetUp() override {
    physics.Install(scene);
    physics.SetLayerName(kBallLayer, "Ball");
    physics.SetLayerName(kMeshLayer, "Mesh");
    scene.Build([&] {
      GameObject& holder = scene.CreateObject("GamePlay");
      holder.AddComponent<GamePlay>();
      GameObject& meshes = scene.CreateObject("-Meshes");
      bubbles = &scene.CreateObject("-Ball", &meshes);
    });
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(kStep);
  }
  Grid& Cell(Vec2 at, bool busy = false) {
    GameObject& o = scene.CreateObject("Mesh");
    o.layer = kMeshLayer;
    o.SetPosition(at);
    o.SetLocalScale({0.67f, 0.58f});
    auto& box = o.AddComponent<BoxCollider>(Vec2{1, 1});
    box.SetTrigger(true);
    box.SetEnabled(false);  // as in the game: off until a shot searches
    cellBoxes.push_back(&box);
    Grid& cell = o.AddComponent<Grid>();
    if (busy) cell.SetBusyDirect(bubbles);  // anything will do as the bubble of a taken cell
    return cell;
  }
  // A resting field bubble (its record switched off, as the field builder leaves it).
  ball& Resting(Vec2 at, const char* tag = "red") {
    GameObject& o = scene.CreateObject("ball", bubbles);
    o.layer = kBallLayer;
    o.tag = tag;
    o.SetPosition(at);
    o.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    o.AddComponent<bouncer>();
    ball& record = o.AddComponent<ball>();
    record.SetEnabled(false);
    return record;
  }
  // A shot that has just come to a stop at the point.
  ball& Shot(Vec2 at) {
    ball* record = nullptr;
    scene.Build([&] {
      GameObject& o = scene.CreateObject("ballShot");
      o.layer = kLauncherLayer;
      o.SetPosition(at);
      o.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f}).SetTrigger(true);
      o.AddComponent<Rigidbody>().SetGravityScale(0);
      o.AddComponent<bouncer>();
      record = &o.AddComponent<ball>();
    });
    Frames(1);  // its start step
    record->newBall = true;
    record->setTarget = true;
    return *record;
  }
  // Stops the shot where it is and lets it search, with the cells' colliders on as the field builder would.
  void Stop(ball& shot) {
    for (BoxCollider* box : cellBoxes) box->SetEnabled(true);
    shot.StopBall(true, nullptr);
  }
  // Runs until the search has chosen a cell; the physics steps it took after the stop, or -1.
  int StepsToChoose(const ball& shot, int limit = 50) {
    for (int step = 0; step <= limit; ++step) {
      if (!shot.findMesh) return step;
      Frames(1);
    }
    return -1;
  }

  Scene scene;
  FrameLoop loop{scene};
  PhysicsWorld physics;
  GameObject* bubbles = nullptr;
  std::vector<BoxCollider*> cellBoxes;
};

TEST_F(SmallField, TheHighestFreeCellWinsAndTheLaterOneAmongEquals) {
  struct Case {
    const char* name;
    std::vector<Vec2> freeCells;  // in creation order, all within 0.1 of the shot
    size_t taken;
  };
  const Case cases[] = {
      {"two at the same height", {{-0.3f, 0}, {0.3f, 0}}, 1},
      {"one above, one below", {{0, 0.3f}, {0, -0.3f}}, 0},
      {"below, then above", {{0, -0.3f}, {0, 0.3f}}, 1},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10;  // each case on its own stretch of the field
    std::vector<Grid*> cells;
    for (Vec2 at : c.freeCells) cells.push_back(&Cell({x + at.x, at.y}));
    ball& shot = Shot({x, 0});
    Stop(shot);
    EXPECT_EQ(StepsToChoose(shot), 0) << "found in the first pass";
    const Vec2 expected = cells[c.taken]->gameObject().position();
    EXPECT_EQ(shot.meshPos.xy(), expected);
    EXPECT_EQ(cells[c.taken]->Busy(), &shot.gameObject());
    Frames(2);
    EXPECT_EQ(shot.gameObject().position(), expected) << "it jumped onto the cell's centre";
    EXPECT_EQ(shot.gameObject().layer, kBallLayer);
    EXPECT_FALSE(shot.enabled());
    EXPECT_EQ(shot.gameObject().parent(), bubbles);
  }
}

TEST_F(SmallField, AWideningSearchFindsAFarCellInALaterPass) {
  Cell({0, 0}, /*busy=*/true);
  Grid& far = Cell({0, 1.0f});  // its edge is 0.71 away: radius 0.8, the fourth pass
  ball& shot = Shot({0, 0});
  Stop(shot);
  const int steps = StepsToChoose(shot);
  EXPECT_GE(steps, 4) << "passes of radius 0.2, 0.4 and 0.6 find nothing";
  EXPECT_LE(steps, 8) << "a pass takes one or two physics steps";
  EXPECT_EQ(far.Busy(), &shot.gameObject());
  EXPECT_EQ(shot.meshPos.xy(), Vec2(0, 1.0f));
}

TEST_F(SmallField, TheWaveMovesAtMostFiftyBubblesAndOnlyTouchingOnes) {
  std::vector<ball*> patch;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 10; ++col)
      patch.push_back(&Resting(
          {0.67f * static_cast<float>(col) + (row % 2 ? 0.33f : 0.f), -0.58f * static_cast<float>(row)}));
  ball& lonely = Resting({20, 20});
  ball& impact = *patch[44];
  Frames(1);
  std::map<const ball*, Vec2> start;
  std::map<const ball*, float> moved;
  for (ball* b : patch) start[b] = b->gameObject().position();
  start[&lonely] = lonely.gameObject().position();

  HitAnimTable table;
  impact.PlayHitAnim(Vec3(impact.gameObject().position()), table);
  EXPECT_EQ(table.size(), ball::kHitWaveLimit);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (auto& [b, at] : start) moved[b] = std::max(moved[b], Distance(b->gameObject().position(), at));
  }
  int movers = 0;
  for (auto& [b, distance] : moved) {
    if (distance > 1e-4f) ++movers;
    if (!table.Holds(b->gameObject())) {
      EXPECT_EQ(distance, 0.f) << "outside the wave";
    }
    EXPECT_EQ(b->gameObject().position(), start[b]) << "every bubble is back where it was";
    EXPECT_FALSE(b->animStarted);
  }
  EXPECT_GT(movers, 20);
  EXPECT_LE(movers, 50);
  EXPECT_EQ(moved[&impact], 0.f) << "the bubble at the impact point stays put";
  EXPECT_EQ(moved[&lonely], 0.f);
}

TEST_F(SmallField, TheCentreBubblePassesTheWaveOnWithoutMoving) {
  ball& impact = Resting({0, 0});
  ball& centre = Resting({0.67f, 0}, "centerball");
  ball& beyond = Resting({1.34f, 0});
  Frames(1);
  HitAnimTable table;
  impact.PlayHitAnim(Vec3(0, 0), table);
  float centreMoved = 0, beyondMoved = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    centreMoved = std::max(centreMoved, Distance(centre.gameObject().position(), {0.67f, 0}));
    beyondMoved = std::max(beyondMoved, Distance(beyond.gameObject().position(), {1.34f, 0}));
  }
  EXPECT_EQ(centreMoved, 0.f);
  EXPECT_TRUE(centre.animStarted) << "the centre keeps its mark";
  // Pushed out by (0.15 + 1 / d) / 10 at d = 1.34 from the impact, and back.
  EXPECT_NEAR(beyondMoved, (0.15f + 1 / 1.34f) / 10, 0.01f);
  EXPECT_EQ(beyond.gameObject().position(), Vec2(1.34f, 0));
}

TEST_F(SmallField, CellMovesHappenOnlyWhilePlayingOrAfterAWin) {
  struct Case {
    GameState state;
    int frames;
    bool arrives;
  };
  for (Case c : {Case{GameState::Playing, 16, true}, Case{GameState::Win, 1, true},
                 Case{GameState::Pause, 30, false}, Case{GameState::BlockedGame, 30, false}}) {
    SCOPED_TRACE(std::string(GameStateName(c.state)));
    ball& record = Resting({0, 0});
    bouncer& mover = *record.gameObject().GetComponent<bouncer>();
    SetCurrentGameState(c.state);
    mover.bounceTo(Vec3(0.33f, -0.58f));
    EXPECT_EQ(mover.targetPrepare, Vec3(0.33f, -0.58f));
    Frames(c.frames);
    EXPECT_EQ(record.gameObject().position() == Vec2(0.33f, -0.58f), c.arrives);
    scene.Destroy(record.gameObject());
    Frames(1);
  }
}

TEST_F(SmallField, DropDownTakesTheCellBelow) {
  struct Case {
    float offset;      // of the bubble's own row
    Vec2 cellBelow;    // its cell of the next row
    float cellOffset;  // that row's shift
    Vec2 destination;
  };
  for (Case c :
       {Case{0, {0.33f, -0.58f}, 0.33f, {0.33f, -0.58f}}, Case{0.33f, {0, -0.58f}, 0, {0, -0.58f}}}) {
    SCOPED_TRACE("row offset " + std::to_string(c.offset));
    SetCurrentGameState(GameState::Playing);
    Grid& above = Cell({c.offset, 0.58f});  // higher: never a destination
    Grid& below = Cell(c.cellBelow);
    for (Grid* cell : {&above, &below}) cell->gameObject().GetComponent<BoxCollider>()->SetEnabled(true);
    below.offset = c.cellOffset;
    ball& record = Resting({c.offset, 0});
    bouncer& mover = *record.gameObject().GetComponent<bouncer>();
    mover.offset = c.offset;
    Frames(1);
    mover.dropDown();
    Frames(20);
    EXPECT_EQ(record.gameObject().position(), c.destination);
    for (GameObject* o : {&above.gameObject(), &below.gameObject(), &record.gameObject()}) scene.Destroy(*o);
    cellBoxes.clear();
    Frames(1);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Every cell of the grid taken: the search ends once its radius covers the whole grid, the shot bursts and
// the turn still ends (instead of widening for ever).
TEST(CellSearch, GivesUpWhenNoCellIsFreeAnywhere) {
  testing::ShooterGame game(testing::LevelText(0, {testing::FullRow(1)}));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  GameObject& taken = game.game().Object("Spiders");
  for (const Ref<GameObject>& cell : game.game().builder().squares)
    cell->GetComponent<Grid>()->SetBusyDirect(&taken);
  LogCapture log;
  game.Shoot({0, 2});
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(game.game().RunUntil([&] { return record.findMesh; }, 2)) << "it reached the field";
  ASSERT_TRUE(game.game().RunUntil([&] { return !record.findMesh; }, 20));
  EXPECT_TRUE(log.Contains("found no free cell anywhere in the grid"));
  EXPECT_FALSE(record.enabled());
  EXPECT_FALSE(record.stopedBall);
  game.game().Frames(1);
  EXPECT_FALSE(game.game().controller().checkBall) << "the turn step has taken the shot";
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 19.f);
  const auto* box = game.game().builder().squares.front()->GetComponent<BoxCollider>();
  EXPECT_FALSE(box->enabled()) << "the cells' colliders are off again";
}

}  // namespace
}  // namespace qv
