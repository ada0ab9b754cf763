// The floating check: neighbour lists, the anchor search, the walk one start point a frame, and the fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/Grid.h"
#include "matching/anchor_search.h"
#include "matching/matching_scene.h"

namespace qv {
namespace {

using testing::MatchingScene;

// Repeats the height at which MatchingScene places TopBorder, so the two must change together. A
// bubble at y = 5 is therefore 0.5 below the border, the greatest distance that still hangs.
constexpr float kTop = 5.5f;  // the fixture's top border

int CountFalling(const BallList& bubbles) {
  int n = 0;
  // An empty reference is skipped, so a bubble already removed from the scene is not counted as
  // falling.
  for (const Ref<GameObject>& b : bubbles)
    if (b && b->GetComponent<ball>()->falling) ++n;
  return n;
}

// Runs the floating check to its end; returns the frames it took.
int RunCheck(MatchingScene& field) {
  field.controller->StartRoutine(field.controller->destroyAloneBall());
  int frames = 0;
  // The counter is already 1 when StartRoutine returns, so the loop cannot end before the check
  // has begun. The cap of 600 frames, ten seconds, stops a check that never ends from hanging the
  // test; the caller then gets 600.
  while (field.controller->floatingChecksRunning > 0 && frames < 600) {
    field.Frame();
    ++frames;
  }
  return frames;
}

struct AnchorCase {
  const char* name;
  ModeGame mode;
  std::string tag;
  float below;  // how far under the top border the bubble sits
  bool anchored;
};

class DirectAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(DirectAnchor, HoldsOrFalls) {
  const AnchorCase& c = GetParam();
  MatchingScene field(c.mode);
  GameObject& bubble = field.Bubble(c.tag, {0, kTop - c.below});
  // Asked before any frame runs, so the answer comes from position, tag and mode alone. The full
  // check below must then reach the same verdict.
  EXPECT_EQ(AnchorSearch::AnchoredDirectly(bubble, field.controller), c.anchored);
  RunCheck(field);
  EXPECT_EQ(bubble.GetComponent<ball>()->falling, !c.anchored) << "a bubble alone forms a cluster of one";
}

// The first two cases pin the limit as inclusive: 5.5 - 0.5 is exactly 5 in float and hangs, while
// 0.51 puts the bubble at about 4.99 and it falls. The last case sits at 2.5, far from the border,
// so its tag must be what holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectAnchor,
    ::testing::Values(AnchorCase{"HalfAUnitBelowHangs", ModeGame::Vertical, "red", 0.5f, true},
                      AnchorCase{"JustLowerFalls", ModeGame::Vertical, "red", 0.51f, false},
                      AnchorCase{"AnimalsAlike", ModeGame::Animals, "red", 0.5f, true},
                      AnchorCase{"RoundedTopHoldsNothing", ModeGame::Rounded, "red", 0.5f, false},
                      AnchorCase{"RoundedCentreHolds", ModeGame::Rounded, "centerball", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingCheck, RoundedClustersStayOnlyThroughTheCentre) {
  MatchingScene field(ModeGame::Rounded);
  field.Bubble("centerball", {0, 0});
  BallList held = field.Row("red", {0.67f, 0}, 3);           // touches the centre
  // At y = 5.2 this row is 0.3 below the border and would hang on a vertical level; its fall shows
  // that the border does not count in Rounded mode.
  BallList loose = field.Row("blue", {-3, kTop - 0.3f}, 3);  // touches only the top border
  RunCheck(field);
  EXPECT_EQ(CountFalling(held), 0);
  EXPECT_EQ(CountFalling(loose), 3);
}

// The size of the group being destroyed and the seconds the check then waits: 3 gives 0.6 and 40
// gives 0.8.
struct WaitCase {
  int group;
  double wait;
};

class CheckWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(CheckWait, TheNeighbourListsAreBuiltAfterTheWait) {
  MatchingScene field;
  BallList pair = field.Row("red", {0, 5}, 2);
  // Its list stays empty during the wait, so the first entry in it marks the moment the wait ends.
  ball* first = pair[0]->GetComponent<ball>();
  field.controller->countOfPreparedToDestroy = GetParam().group;
  const double start = field.scene.time().time;
  field.controller->StartRoutine(field.controller->destroyAloneBall());
  while (first->nearBalls.empty() && field.scene.time().time < start + 2) field.Frame();
  // Time moves in steps of 1/60 s, so the wait may be seen up to one frame off; the extra 1e-6
  // absorbs rounding. If the lists never fill, the loop gives up after two seconds and this line
  // fails.
  EXPECT_NEAR(field.scene.time().time - start, GetParam().wait, MatchingScene::kFrame + 1e-6);
  EXPECT_EQ(first->countNEarBalls, 2) << "itself and its neighbour";
}

INSTANTIATE_TEST_SUITE_P(Groups, CheckWait, ::testing::Values(WaitCase{3, 0.6}, WaitCase{40, 0.8}));

TEST(FloatingCheck, AClusterFallsWholeWhenItsFirstStartPointIsExamined) {
  MatchingScene field;
  field.Bubble("green", {-3, 5});  // hangs from the top: examined first, one frame
  BallList cluster = field.Row("red", {0, 0}, 3);
  // The lower two sit in the gaps of the row above: (0.33, -0.58) is about 0.67 from both (0, 0)
  // and (0.67, 0), the same spacing as within a row, so all five are linked.
  for (const Ref<GameObject>& b : field.Row("red", {0.33f, -0.58f}, 2)) cluster.push_back(b);
  field.controller->StartRoutine(field.controller->destroyAloneBall());
  // The green bubble was created first, so it is the container's first child and the first start
  // point.
  ball* anchoredOne = field.balls->children().front()->GetComponent<ball>();
  // The walk begins at the end of the wait and examines its first start point at the end of that frame.
  while (anchoredOne->nearBalls.empty()) field.Frame();
  EXPECT_EQ(CountFalling(cluster), 0);
  field.Frame();
  EXPECT_EQ(CountFalling(cluster), 5)
      << "the whole cluster in one frame, the frame after the first start point";
}

// The bubble in the middle has seven entries (itself and six neighbours): never a start point, it is reached
// from its ring and falls with it.
TEST(FloatingCheck, ASurroundedBubbleFallsWithItsCluster) {
  MatchingScene field;
  GameObject& centre = field.Bubble("violet", {0, 0});
  BallList cluster{&centre};
  for (Vec2 d : {Vec2{0.67f, 0}, Vec2{-0.67f, 0}, Vec2{0.33f, 0.58f}, Vec2{-0.33f, 0.58f},
                 Vec2{0.33f, -0.58f}, Vec2{-0.33f, -0.58f}})
    cluster.emplace_back(&field.Bubble("yellow", d));
  field.controller->StartRoutine(field.controller->destroyAloneBall());
  ball* middle = centre.GetComponent<ball>();
  while (middle->nearBalls.empty()) field.Frame();
  EXPECT_EQ(middle->countNEarBalls, 7);
  // No extra frame is needed here, unlike in the test above: the centre is the first child but is
  // passed over, so the first ring bubble is examined at once.
  EXPECT_EQ(CountFalling(cluster), 7)
      << "in the frame the walk begins: the first of the ring is a start point";
}

TEST(FloatingCheck, AHugeClusterFallsInOneFrame) {
  MatchingScene field;
  field.Row("blue", {-3.5f, 5}, 11);
  BallList cut;
  // Starting at row 2 leaves row 1 empty. The first green row is at 5 - 1.16 = 3.84, too far from
  // the blue row to be its neighbour, so the 20 rows of 11 are cut off.
  for (int r = 2; r < 22; ++r) {
    BallList row = field.Row("green", {-3.5f + (r % 2) * 0.33f, 5 - 0.58f * static_cast<float>(r)}, 11);
    cut.insert(cut.end(), row.begin(), row.end());
  }
  const int frames = RunCheck(field);
  EXPECT_EQ(CountFalling(cut), 220);
  // The 0.6 s wait is 36 frames, the blue start points take one frame each, and five are spare.
  // Spending a frame on each of the 220 green bubbles would break the limit.
  EXPECT_LT(frames, 36 + 11 + 5) << "the wait, the eleven anchored start points and the cluster";
}

TEST(Fall, AReleasedBubbleFallsFreeOfTheField) {
  MatchingScene field;
  GameObject& cellObject = field.scene.CreateObject("Mesh1");
  Grid& cell = cellObject.AddComponent<Grid>();
  GameObject& bubble = field.Bubble("red", {1, 1});
  cell.SetBusy(&bubble);
  ball* record = bubble.GetComponent<ball>();
  // Set beforehand so that finding it false later proves StartFall cleared it.
  record->setTarget = true;
  record->StartFall();
  EXPECT_EQ(cell.Busy(), nullptr);
  EXPECT_EQ(bubble.parent(), nullptr);
  EXPECT_EQ(bubble.position(), (Vec2{1, 1}));
  EXPECT_EQ(bubble.layer, kFallingLayer);
  EXPECT_TRUE(record->falling);
  EXPECT_FALSE(record->setTarget);
  EXPECT_FALSE(record->enabled());
  auto* body = bubble.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->gravityScale(), 1);
  EXPECT_FALSE(body->fixedRotation());
  const float vx = body->velocity().x;
  // The sideways start can be any of these four whole speeds, so the test accepts them all instead
  // of expecting one.
  EXPECT_TRUE(vx == -2 || vx == -1 || vx == 0 || vx == 1) << vx;
  auto* circle = bubble.GetComponent<CircleCollider>();
  // The fixture adds this collider disabled, so StartFall must have switched it on.
  EXPECT_TRUE(circle->enabled());
  EXPECT_FALSE(circle->isTrigger());
  EXPECT_EQ(circle->radius(), 0.3f);
  // Half a second, in which the bubble must drop more than one unit from y = 1.
  field.Frames(30);
  EXPECT_LT(bubble.position().y, 0) << "gravity pulls it down";
}

TEST(Fall, ATargetBubbleLeavesAStarAsItIsReleasedOnVerticalLevels) {
  for (ModeGame mode : {ModeGame::Vertical, ModeGame::Animals}) {
    SCOPED_TRACE(ModeName(mode));
    // A new scene for each mode, so a star left by the vertical pass cannot be found in the animal
    // pass.
    MatchingScene field(mode);
    GameObject& bubble = field.Bubble("red", {1, 1});
    bubble.GetComponent<ball>()->isTarget = true;
    bubble.GetComponent<ball>()->StartFall();
    GameObject* star = field.scene.Find("TargetStar");
    EXPECT_EQ(star != nullptr, mode == ModeGame::Vertical);
    if (star) {
      EXPECT_EQ(star->position(), (Vec2{1, 1}));
    }
  }
}

TEST(Fall, TheDropPassesOverBurstBubbles) {
  MatchingScene field;
  BallList pair = field.Row("red", {0, 0}, 2);
  // Marked burst before the drop, so destroy must skip it and leave it on the popped layer while
  // its neighbour falls.
  pair[0]->GetComponent<ball>()->SetDestroyed(true);
  field.controller->bounceCounter = 3;
  field.controller->destroy(pair);
  EXPECT_FALSE(pair[0]->GetComponent<ball>()->falling);
  EXPECT_EQ(pair[0]->layer, kPoppedLayer);
  EXPECT_TRUE(pair[1]->GetComponent<ball>()->falling);
  EXPECT_EQ(field.controller->bounceCounter, 0);
}

TEST(FloatingCheck, HandsTheTurnBackWhenDone) {
  MatchingScene field;
  field.Bubble("red", {0, 5});
  // At y = 5 the shot hangs and survives the check, so the references below become empty because
  // they are cleared, not because the bubble is gone.
  GameObject& shot = field.Bubble("red", {0.67f, 5});
  field.controller->newBall = &shot;
  field.controller->newBall2 = &shot;
  field.controller->StartRoutine(field.controller->destroyAloneBall());
  // No frame has run yet: the routine's first stretch runs inside StartRoutine, releasing newBall2
  // and raising the counter, while newBall is held until the check ends.
  EXPECT_FALSE(field.controller->newBall2) << "the next shot may fly at once";
  EXPECT_TRUE(field.controller->newBall);
  EXPECT_EQ(field.controller->floatingChecksRunning, 1);
  RunCheck(field);
  EXPECT_FALSE(field.controller->newBall) << "the lose check may run again";
  EXPECT_FALSE(field.controller->destringAloneBall);
}

TEST(FloatingCheck, ClearAllPopsEveryBubbleButTheCentreWithoutPoints) {
  MatchingScene field;
  BallList row = field.Row("red", {0, 0}, 4);
  GameObject& centre = field.Bubble("centerball", {0, 1});
  field.controller->destroyAllballs();
  EXPECT_EQ(MatchingScene::CountPopped(row), 4);
  EXPECT_FALSE(MatchingScene::Popped(Ref<GameObject>(centre)));
  // Points paid a few frames after the pop would show up here too.
  field.Frames(10);
  EXPECT_EQ(mainscript::Score, 0);
}

TEST(Fall, LandingInAPotClearsTheLaunchGuardOfAShotInFlight) {
  MatchingScene field;
  GameObject& shot = field.Bubble("red", {0, 0});
  shot.GetComponent<ball>()->setTarget = true;
  field.controller->newBall2 = &shot;
  shot.GetComponent<ball>()->SplashDestroy();
  EXPECT_FALSE(field.controller->newBall2);
  // Removal is only pending at this point, so the shot can still be read.
  EXPECT_TRUE(shot.pendingRemoval());
}

}  // namespace
}  // namespace qv
