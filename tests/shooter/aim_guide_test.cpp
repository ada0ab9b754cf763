// The aim guide on a small stage (a camera, the guide at the launch point, hand-placed obstacles): its dot
// runs, the bend at a wall, and hiding; and its colour in the real game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "field/layers.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/DrawLine.h"
#include "shooter/LinePoint.h"
#include "shooter_harness.h"

namespace qv {
namespace {

constexpr Vec2 kLaunchPoint{0, -4.6f};
constexpr float kAimWall = 3.65f;  // where the guide's side lines stand

// The guide is handed this function as its dot factory. A dot needs its LinePoint, since the
// fixture's Crawl dereferences that component without a null check.
GameObject& Dot(Scene& scene) {
  GameObject& dot = scene.CreateObject("AimDot");
  dot.AddComponent<SpriteRenderer>("aim_dot");
  dot.AddComponent<LinePoint>();
  return dot;
}

// Degrees from straight up, positive toward +x.
float FromVertical(Vec2 d) {
  // The arguments are x first, then y, which puts zero on the +y axis: (1.5, 2.598) gives 30 and
  // (-1.5, 2.598) gives -30.
  return std::atan2(d.x, d.y) * 180.f / 3.14159265f;
}

class AimGuide : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.SetService<Input>(&input);
    scene.AddSystem(&input);
    physics.Install(scene);
    physics.SetLayerName(kBorderLayer, "Border");
    physics.SetLayerName(kBallLayer, "Ball");
    scene.Build([&] {
      GameObject& cameraObject = scene.CreateObject("Main Camera");
      cameraObject.tag = "MainCamera";
      cameraObject.AddComponent<Camera>().orthographicSize = 7.1f;
      GameObject& o = scene.CreateObject("AimGuide");
      o.SetPosition(kLaunchPoint);
      o.AddComponent<LineRenderer>().points.assign(3, kLaunchPoint);
      guide = &o.AddComponent<DrawLine>();
      // Set while the scene is being built, so the guide has its factory before the first frame
      // runs.
      guide->pointer = Dot;
    });
    Frames(1);
  }
  void Frames(int n) {
    // The fixed step of 1/60 s lets a test turn a crawl speed into an exact distance per frame.
    for (int i = 0; i < n; ++i) loop.RunFrame(1.f / 60.f);
  }
  void Obstacle(const char* name, int layer, Vec2 at, Vec2 size) {
    GameObject& o = scene.CreateObject(name);
    o.layer = layer;
    o.SetPosition(at);
    o.AddComponent<BoxCollider>(size).SetTrigger(true);
  }
  void Walls() {
    // The box is 0.1 wide and its centre lies 0.05 beyond the wall, so the inner face, which a ray
    // from the launch point meets first, stands exactly at -3.65. The right wall mirrors it.
    Obstacle("AimBorderLeft", kBorderLayer, {-kAimWall - 0.05f, 0}, {0.1f, 40});
    Obstacle("AimBorderRight", kBorderLayer, {kAimWall + 0.05f, 0}, {0.1f, 40});
  }
  // Input is fed in screen points, so world points go through the camera that SetUp tags as
  // MainCamera.
  Vec2 Screen(Vec2 world) { return Camera::Main(scene)->WorldToScreenPoint(world); }
  // Holds the pointer at a world point (pressing it the first time).
  void Aim(Vec2 world) {
    // The flag is not cleared by a release. A test that has lifted the pointer must feed the next
    // press itself, because Aim would send only a move.
    if (!pressed) {
      input.FeedPointerDown(Screen(world));
      pressed = true;
    } else {
      input.FeedPointerMove(Screen(world));
    }
    Frames(1);
  }
  // The places of the dots the guide has laid along a run, in order: those it shows, and the last one of the
  // run once that has hidden itself (it has nowhere to crawl to).
  static std::vector<Vec2> Placed(const std::vector<Ref<GameObject>>& run) {
    std::vector<Vec2> places;
    for (const Ref<GameObject>& dot : run) {
      const LinePoint& crawl = *dot->GetComponent<LinePoint>();
      // The size of places is the index of the current dot, so run[size - 1] is the dot before it.
      // A hidden dot belongs to this run only if it crawls to its own start and the dot before
      // crawls to that same point. With four dots showing, the fifth counts when dot 3's next
      // point is dot 4's start; otherwise it is unused or left from an earlier aim.
      const bool hidLast = !places.empty() && crawl.startPoint == crawl.nextPoint &&
                           places.size() < run.size() &&
                           Crawl(run[places.size() - 1]).nextPoint == crawl.startPoint;
      if (!dot->activeSelf() && !hidLast) break;
      places.push_back(crawl.startPoint);
      if (!dot->activeSelf()) break;
    }
    return places;
  }
  // Counts active dots wherever they lie in the run, unlike Placed, which also takes a last dot
  // that has hidden itself.
  static size_t Showing(const std::vector<Ref<GameObject>>& run) {
    size_t n = 0;
    for (const Ref<GameObject>& dot : run) n += dot->activeSelf() ? 1 : 0;
    return n;
  }
  static LinePoint& Crawl(const Ref<GameObject>& dot) { return *dot->GetComponent<LinePoint>(); }

  Scene scene;
  // Members are initialised in the order declared, so the scene must stay above the loop and the
  // input, which are built from it.
  FrameLoop loop{scene};
  Input input{&scene.time()};
  PhysicsWorld physics;
  DrawLine* guide = nullptr;
  bool pressed = false;
};

// The 18 children are the 15 dots of the first run and the 3 of the bounce run. Aiming twice must
// leave that count unchanged.
TEST_F(AimGuide, MakesItsDotsOnceAndHidesThem) {
  EXPECT_EQ(guide->pointers.size(), 15u);
  EXPECT_EQ(guide->pointers2.size(), 3u);
  EXPECT_EQ(Showing(guide->pointers) + Showing(guide->pointers2), 0u);
  EXPECT_EQ(guide->gameObject().children().size(), 18u);
  Aim({0.5f, 0});
  Aim({-0.5f, 0});
  EXPECT_EQ(guide->gameObject().children().size(), 18u) << "reused, not made again";
}

// One obstacle, told apart by object name and layer, and the number of dots the first run should
// then have.
struct RunCase {
  const char* name;
  const char* obstacle;
  int layer;
  size_t firstRunDots;
};

class AimGuideRuns : public AimGuide, public ::testing::WithParamInterface<RunCase> {};

// The aim is straight up. A bubble's face at 3 units leaves room for dots at 0, 0.67, 1.33, 2 and
// 2.67, as the next would be at 3.33: five dots. An obstacle that does not stop the run leaves all
// 15, the last at 14 / 1.5 = 9.33 units, well past it.
TEST_P(AimGuideRuns, ShowDotsTwoThirdsOfAUnitApartUpToWhatStopsThem) {
  const RunCase& c = GetParam();
  // A bubble's box whose face is 3 units up, or another object in the same place.
  Obstacle(c.obstacle, c.layer, kLaunchPoint + Vec2{0, 3.25f}, {0.5f, 0.5f});
  Aim({0, 0});
  const std::vector<Vec2> places = Placed(guide->pointers);
  ASSERT_EQ(places.size(), c.firstRunDots);
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_NEAR(places[i].x, 0, 1e-5);
    EXPECT_NEAR(places[i].y - kLaunchPoint.y, static_cast<float>(i) / 1.5f, 1e-4) << "dot " << i;
    const Vec2 next = Crawl(guide->pointers[i]).nextPoint;
    // The last dot has no successor, so its next point is its own start; Placed relies on that to
    // recognise it.
    EXPECT_EQ(next, i + 1 < places.size() ? places[i + 1] : places[i]) << "each crawls to the next";
  }
  EXPECT_EQ(Showing(guide->pointers2), 0u) << "no bounce run";
  Frames(1);
  EXPECT_EQ(Showing(guide->pointers), c.firstRunDots - 1) << "the last dot hides itself";
  EXPECT_FALSE(guide->pointers[c.firstRunDots - 1]->activeSelf());
}

// Two of the cases that let the run pass are on the border layer, so the layer alone must not stop
// the guide: the object's name counts too.
INSTANTIATE_TEST_SUITE_P(
    AimGuide, AimGuideRuns,
    ::testing::Values(RunCase{"ABubble", "ball12", kBallLayer, 5}, RunCase{"SomethingElse", "Stone", 0, 15},
                      RunCase{"TheGameOverLine", "GameOverBorder", kBorderLayer, 15},
                      RunCase{"TheRoundedBorder", "borderForRoundedLevels", kBorderLayer, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// A mirror would send the run back at 30 degrees from the vertical; the guide is expected to leave
// at 25, on the other side of the vertical.
TEST_F(AimGuide, BendsAtEitherWallFiveDegreesSteeperThanAMirror) {
  Walls();
  // 30 degrees from the vertical to the right, then straight over to the left: each side at once.
  for (float side : {1.f, -1.f}) {
    SCOPED_TRACE(side > 0 ? "right wall" : "left wall");
    // The offset has length 3 and a slope of 1.5 / 2.598, the tangent of 30 degrees. The second
    // pass moves the held pointer instead of pressing, so it also checks that dots already in use
    // are laid out afresh.
    Aim(kLaunchPoint + Vec2{side * 1.5f, 2.598f});
    const std::vector<Vec2> first = Placed(guide->pointers);
    const std::vector<Vec2> bounce = Placed(guide->pointers2);
    ASSERT_EQ(bounce.size(), 3u);
    EXPECT_NEAR(bounce[0].x, side * kAimWall, 1e-4) << "the bounce run starts at the wall";
    EXPECT_NEAR(FromVertical(bounce[0] - kLaunchPoint), side * 30.f, 0.01f);
    for (size_t i = 1; i < bounce.size(); ++i) {
      // Dots of the bounce run stand half a unit apart, closer than the two thirds of the first
      // run.
      EXPECT_NEAR(Distance(bounce[i], bounce[i - 1]), 0.5f, 1e-4);
      EXPECT_NEAR(FromVertical(bounce[i] - bounce[0]), -side * 25.f, 0.01f) << "up and back in";
    }
    // The wall is 3.65 / sin 30 = 7.3 units away along the aim. The eleventh dot lies at 6.67,
    // which leaves 0.63, less than one spacing.
    EXPECT_LT(Distance(first.back(), bounce[0]), 2 / 3.f) << "the first run reaches the wall";
  }
}

TEST_F(AimGuide, ReleasingHidesEveryDotInTheSameFrame) {
  Walls();
  Aim({2.f, -2.f});
  // Both runs must be showing before the release, or the zero count afterwards would prove
  // nothing.
  ASSERT_GT(Showing(guide->pointers), 0u);
  ASSERT_GT(Showing(guide->pointers2), 0u);
  input.FeedPointerUp(Screen({2.f, -2.f}));
  Frames(1);
  EXPECT_EQ(Showing(guide->pointers) + Showing(guide->pointers2), 0u);
  EXPECT_FALSE(guide->draw);
}

TEST_F(AimGuide, APressWhereTheLastReleaseWasShowsTheGuideAgain) {
  Aim({1, 1});
  input.FeedPointerUp(Screen({1, 1}));
  Frames(1);
  ASSERT_EQ(Showing(guide->pointers), 0u);
  // Fed directly, at the very point of the release: the pointer has not moved, so the press itself
  // has to bring the guide back.
  input.FeedPointerDown(Screen({1, 1}));
  Frames(1);
  EXPECT_GT(Showing(guide->pointers), 0u);
}

TEST_F(AimGuide, AStillPointerLeavesTheDotsCrawling) {
  Aim({0, 2});
  Frames(1);  // the first showing starts each dot from the launch point
  const Vec2 placed = Crawl(guide->pointers[1]).startPoint;
  Frames(3);
  EXPECT_TRUE(guide->startAnim);
  // The start point changes when the guide lays its dots out, the position when a dot crawls.
  // Comparing both tells a crawling dot from one being placed again each frame.
  EXPECT_EQ(Crawl(guide->pointers[1]).startPoint, placed) << "not placed again";
  const Vec2 at = guide->pointers[1]->position();
  Frames(1);
  EXPECT_NEAR(Distance(guide->pointers[1]->position(), at), 5.f / 60.f, 1e-3) << "5 units a second";
}

TEST(AimGuideInTheGame, TakesTheColourOfTheCatapultBubble) {
  testing::ShooterGame game(testing::LevelText(0, {"3 3 1 1 0 0 0 0 0 1 1"}));
  game.Play();
  GameObject* waiting = game.WaitForShot();
  ASSERT_NE(waiting, nullptr);
  game.Press({1, 0});
  Color expected;
  ASSERT_TRUE(game.scene().Service<Renderer>()->sprites().SampleColor(
      waiting->GetComponent<SpriteRenderer>()->sprite, DrawLine::kColourSample, expected));
  // Only the hue is taken from the sprite; the guide's dots are expected to be opaque whatever
  // alpha the sample has.
  expected.a = 1;
  const DrawLine& guide = *game.game().Object("AimGuide").GetComponent<DrawLine>();
  ASSERT_TRUE(guide.pointers[0]->activeSelf());
  EXPECT_EQ(guide.pointers[0]->GetComponent<SpriteRenderer>()->color, expected);
  // Rules out a pass in which the sample and the dot are both plain white.
  EXPECT_NE(expected, Color::White());
}

}  // namespace
}  // namespace qv
