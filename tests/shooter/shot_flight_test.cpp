// The shot through the real game scene: the release, the launch, the speed band, the walls and the top, and
// where the shot comes to rest.
#include <gtest/gtest.h>

#include <cmath>

#include "field/layers.h"
#include "platform/ui.h"
#include "shooter/DrawLine.h"
#include "shooter/bouncer.h"
#include "shooter_harness.h"

namespace qv {
namespace {

using testing::CellCentre;
using testing::FullRow;
using testing::LevelText;
using testing::ShooterGame;
using testing::ThreeColourRow;

// Fields where a shot settles without popping (the shot takes a colour of the field).
const std::string kTwoFullRows = LevelText(0, {ThreeColourRow(0), ThreeColourRow(1)});
const std::string kOneFullRow = LevelText(0, {FullRow(2)});
const std::string kOneRowOfThree = LevelText(0, {ThreeColourRow(0)});
const std::string kThreeFullRows = LevelText(0, {ThreeColourRow(0), ThreeColourRow(1), ThreeColourRow(2)});

TEST(Shot, StraightUpAnEmptyColumnSnapsIntoItsHighestFreeCell) {
  ShooterGame game(kTwoFullRows);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Shoot({0, 2});
  ASSERT_TRUE(game.RunUntilSettled(shot));

  const Vec2 cell = CellCentre(2, 5);
  EXPECT_NEAR(shot->position().x, cell.x, 1e-4);
  EXPECT_NEAR(shot->position().y, cell.y, 1e-4);
  GameObject* field = game.game().FindAny("-Meshes/-Ball");
  EXPECT_EQ(shot->parent(), field) << "a settled shot is a field bubble";
  EXPECT_EQ(shot->layer, kBallLayer);
  EXPECT_FALSE(game.BodyOf(shot)->enabled());
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(record.mesh);
  EXPECT_EQ(record.mesh->GetComponent<Grid>()->Busy(), shot);
  EXPECT_FLOAT_EQ(shot->GetComponent<bouncer>()->offset, 0.f) << "row 2 is an even row";
  EXPECT_FALSE(record.newBall || record.setTarget || record.stopedBall);
  // The turn step has taken it over in the frame after it settled.
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 19.f);

  // The search ends after the jump: the cells' colliders go off and the bubbles around are pushed.
  game.game().Frames(2);
  EXPECT_FALSE(record.mesh->GetComponent<BoxCollider>()->enabled());
  int pushed = 0;
  for (GameObject* bubble : game.game().FieldBubbles())
    pushed += bubble->GetComponent<ball>()->animStarted ? 1 : 0;
  EXPECT_GE(pushed, 2) << "its two neighbours above at least";
}

TEST(Shot, ABankShotLandsWhereTheGuidesBounceRunPoints) {
  for (float side : {1.f, -1.f}) {
    SCOPED_TRACE(side > 0 ? "right wall" : "left wall");
    ShooterGame game(kThreeFullRows);
    game.Play();
    GameObject* shot = game.WaitForShot();
    ASSERT_NE(shot, nullptr);
    // 30 degrees from the vertical toward the wall.
    const Vec2 aim{side * 1.5f, -4.6f + 2.598f};
    game.Press(aim);
    const Vec2 bend = DrawLine::waypoints[1];
    const Vec2 bounce = (DrawLine::waypoints[2] - bend).Normalized();
    ASSERT_GT(side * bend.x, 3.f) << "the guide bends at the wall";
    ASSERT_LT(side * bounce.x, 0.f) << "and comes back";
    game.Release(aim);
    ASSERT_TRUE(game.RunUntilSettled(shot));

    const Vec2 rest = shot->position();
    ASSERT_NEAR(rest.y, CellCentre(3, 0).y, 1e-4) << "under the three full rows";
    // The cell of row 3 that the bounce run's line reaches, and the one the shot took: the same or
    // neighbours.
    const float guideX = bend.x + bounce.x / bounce.y * (rest.y - bend.y);
    const float pointedColumn = std::round((guideX - CellCentre(3, 0).x) / 0.67f);
    EXPECT_LE(std::abs(rest.x - CellCentre(3, static_cast<int>(pointedColumn)).x), 0.671f)
        << "the guide pointed at x = " << guideX << ", the shot took x = " << rest.x;
  }
}

TEST(Shot, LaunchesOnlyAboveTheReleaseLine) {
  struct Case {
    float y;
    bool launches;
  };
  for (Case c : {Case{-2.5f, false}, Case{-2.49f, true}, Case{-4.f, false}}) {
    SCOPED_TRACE("release at y = " + std::to_string(c.y));
    ShooterGame game(kOneFullRow);
    game.Play();
    GameObject* shot = game.WaitForShot();
    ASSERT_NE(shot, nullptr);
    const Vec2 screen = game.ScreenPointAt(1.f, c.y);
    game.input().FeedPointerDown(screen);
    game.game().Frames(1);
    game.input().FeedPointerUp(screen);
    game.game().Frames(2);
    const ball& record = *shot->GetComponent<ball>();
    EXPECT_EQ(record.setTarget, c.launches);
    EXPECT_EQ(game.game().controller().newBall2.get(), c.launches ? shot : nullptr);
    EXPECT_EQ(record.worldPos.y, c.y) << "the release point is kept either way";
  }
}

TEST(Shot, FliesAtTheSameSpeedForANearAndAFarRelease) {
  for (Vec2 release : {Vec2{0.3f, -2.f}, Vec2{-1.f, 5.5f}}) {
    ShooterGame game(kOneFullRow);
    game.Play();
    GameObject* shot = game.WaitForShot();
    ASSERT_NE(shot, nullptr);
    game.Shoot(release);
    game.game().Frames(4);
    const Vec2 v = game.BodyOf(shot)->velocity();
    EXPECT_NEAR(v.Length(), ball::kMinSpeed, 1e-3) << "release at " << release.x << ", " << release.y;
    const Vec2 aim = (release - Vec2{0, -4.6f}).Normalized();
    EXPECT_NEAR(Dot(v.Normalized(), aim), 1.f, 1e-4) << "toward the release point";
  }
}

TEST(Shot, ANearlyHorizontalShotIsLiftedOnEveryStep) {
  ShooterGame game(kOneFullRow);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Shoot({40.f, -2.4f});  // far to the right: 0.8 units per second upward at 15 units per second
  for (int frame = 0; frame < 40; ++frame) {
    game.game().Frames(1);
    if (frame < 3) continue;
    ASSERT_FLOAT_EQ(game.BodyOf(shot)->velocity().y, ball::kLift) << "frame " << frame;
  }
  EXPECT_LT(game.BodyOf(shot)->velocity().x, 0.f) << "it has come back off the right wall";
}

TEST(Shot, ASecondReleaseWhileAShotFliesDoesNothing) {
  ShooterGame game(kOneFullRow);
  game.Play();
  GameObject* first = game.WaitForShot();
  ASSERT_NE(first, nullptr);
  game.Shoot({3.f, -1.f});  // a bank shot: a long flight
  GameObject* next = game.WaitForShot(1);
  ASSERT_NE(next, nullptr) << "the next bubble is ready while the first still flies";
  ASSERT_TRUE(first->GetComponent<ball>()->setTarget);
  game.Shoot({-1.f, 2.f});
  game.game().Frames(2);
  const ball& waiting = *next->GetComponent<ball>();
  EXPECT_FALSE(waiting.launched || waiting.setTarget);
  EXPECT_EQ(game.game().controller().newBall2.get(), first);
}

TEST(Shot, AReleaseInAFrameWithoutAPhysicsStepLaunchesInTheNextStepOnce) {
  testing::GameHarnessOptions options;
  options.frameTime = 1.f / 240.f;  // three frames in four run no physics step
  ShooterGame game(kOneRowOfThree, options);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Press({0.5f, 0.f});
  ASSERT_TRUE(game.game().RunUntil([&] { return game.game().host().loop().lastPhysicsSteps() == 1; }, 1));
  game.Release({0.5f, 0.f});
  ASSERT_EQ(game.game().host().loop().lastPhysicsSteps(), 0) << "the release frame ran no step";
  EXPECT_FALSE(shot->GetComponent<ball>()->setTarget);
  game.game().Frames(4);
  EXPECT_TRUE(shot->GetComponent<ball>()->setTarget) << "the next step saw the release";

  ASSERT_TRUE(game.RunUntilSettled(shot));
  game.EndTurn();
  GameObject* next = game.WaitForShot();
  ASSERT_NE(next, nullptr);
  game.game().Seconds(0.5);
  EXPECT_FALSE(next->GetComponent<ball>()->launched) << "the old release does not launch the next bubble";
}

// A rounded field hangs in the middle, raised by three units; a shot up the side passes it and reaches the
// top.
const std::string kRoundedCentre = LevelText(2, {"0 0 0 0 0 7 0 0 0 0 0"});

TEST(Shot, OnARoundedLevelTheTopReflectsTheShotOnce) {
  ShooterGame game(kRoundedCentre);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Shoot({-2.f, 3.f});
  Rigidbody& body = *game.BodyOf(shot);
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(game.game().RunUntil([&] { return record.touchedTop; }, 2));
  game.game().Frames(2);
  EXPECT_LT(body.velocity().y, 0.f) << "reflected downward";
  EXPECT_GT(record.target.y, 0.f) << "the release point is not mirrored";

  // Sent up across the top again in the same shot: no second reflection.
  shot->SetPosition({-2.f, record.topBorder + 0.2f});
  body.SetVelocity({0, 15.f});
  game.game().Frames(3);
  EXPECT_GT(body.velocity().y, 0.f);
}

TEST(Shot, ARoundedShotTurnedBackFromTheTopIsLostAtTheBottom) {
  ShooterGame game(kRoundedCentre);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Shoot({-2.f, 3.f});
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(game.game().RunUntil([&] { return record.touchedTop; }, 2));
  ASSERT_TRUE(game.game().RunUntil([&] { return !record.setTarget; }, 3)) << "it does not fall for ever";
  EXPECT_LE(shot->position().y, record.bottomBorder);
  EXPECT_EQ(game.BodyOf(shot)->velocity(), Vec2(0, 0));
  EXPECT_FALSE(record.findMesh && record.stopedBall) << "it does not join the field";
  const Grid* cell = game.game().builder().squares.front()->GetComponent<Grid>();
  EXPECT_FALSE(cell->gameObject().GetComponent<BoxCollider>()->enabled())
      << "no search, so the cells' colliders stay off";
}

// How a shot leaves the play area. On a rounded level the top rule turns back only shots released above
// y = 0 and the top border reports nothing, so a shot released lower that misses the field climbs out of
// sight. The others put a flying shot where no rule would bring it back: past a wall, under the pots.
struct OutOfPlayCase {
  const char* name;
  int mode;
  const char* row;  // the field's only row
  Vec2 release;
  bool moveIt;  // put the flying shot at `at` with `velocity`
  Vec2 at, velocity;
};

class OutOfPlay : public ::testing::TestWithParam<OutOfPlayCase> {};

// Such a shot ends as one lost under the bottom border: it bursts and costs nothing, neither a move nor a
// miss, and the next bubble flies.
TEST_P(OutOfPlay, TheShotBurstsCostsNothingAndTheNextBubbleFlies) {
  const OutOfPlayCase& c = GetParam();
  ShooterGame game(LevelText(c.mode, {c.row}, 20));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.Shoot(c.release);
  const ball& record = *shot->GetComponent<ball>();
  ASSERT_TRUE(record.setTarget);
  if (c.moveIt) {
    shot->SetPosition(c.at);
    game.BodyOf(shot)->SetVelocity(c.velocity);
  }
  ASSERT_TRUE(game.game().RunUntil([&] { return !record.setTarget; }, 3)) << "it flies on for ever";
  EXPECT_TRUE(record.Destroyed());
  EXPECT_FALSE(record.touchedTop);
  EXPECT_LT(std::abs(shot->position().x), 3.6f + ball::kOutOfPlayMargin + 0.5f) << "ended near the line";
  EXPECT_LT(std::abs(shot->position().y), 5.55f + ball::kOutOfPlayMargin + 0.5f);

  mainscript& controller = game.game().controller();
  ASSERT_TRUE(game.game().RunUntil([&] { return !controller.newBall && !controller.newBall2; }, 3))
      << "the shot is gone";
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 20.f) << "no move spent";
  EXPECT_EQ(controller.bounceCounter, 0) << "no miss counted";
  EXPECT_EQ(game.game().state(), GameState::Playing);
  GameObject* next = game.WaitForShot();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, shot);
  game.Shoot({0.5f, 2.f});
  game.game().Frames(2);  // a frame without a physics step keeps the release for the next one
  EXPECT_TRUE(next->GetComponent<ball>()->setTarget) << "the next bubble flies";
}

const char* const kCentreOnly = "0 0 0 0 0 7 0 0 0 0 0";
const char* const kRowOfThree = "1 2 3 1 2 3 1 2 3 1 2";

INSTANTIATE_TEST_SUITE_P(
    Shot, OutOfPlay,
    ::testing::Values(
        OutOfPlayCase{"RoundedReleasedBelowTheMiddle", 2, kCentreOnly, {-3.f, -2.45f}, false, {}, {}},
        OutOfPlayCase{
            "RoundedReleasedBelowTheMiddleOffTheRightWall", 2, kCentreOnly, {4.f, -2.45f}, false, {}, {}},
        OutOfPlayCase{"PastTheRightWall", 0, kRowOfThree, {1.f, 2.f}, true, {6.f, 0.f}, {15.f, 1.7f}},
        OutOfPlayCase{"PastTheLeftWall", 2, kCentreOnly, {-1.f, 2.f}, true, {-6.f, 0.f}, {-15.f, 1.7f}},
        OutOfPlayCase{"UnderThePots", 0, kRowOfThree, {1.f, 2.f}, true, {0.f, -8.f}, {0.f, -15.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shot, AFireBallIsMirroredOnceAtASideBorder) {
  ShooterGame game(kOneFullRow);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  shot->GetComponent<ball>()->fireBall = true;
  game.Shoot({-3.f, -2.f});
  Rigidbody& body = *game.BodyOf(shot);
  const ball& record = *shot->GetComponent<ball>();
  EXPECT_FALSE(shot->GetComponent<CircleCollider>()->enabled()) << "a fire ball passes through bodies";
  ASSERT_TRUE(game.game().RunUntil([&] { return shot->position().x <= record.leftBorder; }, 2));
  game.game().Frames(1);
  EXPECT_GT(body.velocity().x, 0.f) << "mirrored at the border";
  EXPECT_GT(record.target.x, 0.f) << "with its target, so it is not mirrored back while still beyond it";
  game.game().Frames(2);
  EXPECT_GT(body.velocity().x, 0.f);
}

int Plays(ShooterGame& game, std::string_view clip) {
  int n = 0;
  for (const PlayedClip& p : game.game().host().recording()->played()) n += p.clip == clip ? 1 : 0;
  return n;
}

// Presses and releases at the point; whether the frame of the release played the swish.
bool SwishesOnRelease(ShooterGame& game, Vec2 at) {
  game.Press(at);
  game.game().host().recording()->Take();
  game.Release(at);
  for (const PlayedClip& p : game.game().host().recording()->Take())
    if (p.clip == "swish1") return true;
  return false;
}

TEST(Shot, LeavesWithASwishAndNotWhileLaunchingIsStopped) {
  ShooterGame game(kOneFullRow);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  mainscript::StopControl = true;
  EXPECT_FALSE(SwishesOnRelease(game, {0.5f, 1.f}));
  game.game().Frames(2);
  EXPECT_FALSE(shot->GetComponent<ball>()->setTarget);

  game.game().controller().StartRoutine(shot->GetComponent<ball>()->AllowLaunchBall());
  game.game().Seconds(2.1);
  EXPECT_FALSE(mainscript::StopControl) << "allowed again two seconds later";
  EXPECT_TRUE(SwishesOnRelease(game, {0.5f, 1.f}));
  EXPECT_TRUE(shot->GetComponent<ball>()->setTarget);
}

struct ContactCase {
  const char* name;
  int mode;
  const char* row;
  const char* retag;  // given to every field bubble, or null
  bool fireBall;
  int contactsLeft;  // of a fire ball, once it has passed the row
  bool blackHoleSound;
};

class Contact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contact, RulesForWhatTheShotTouches) {
  const ContactCase& c = GetParam();
  ShooterGame game(LevelText(c.mode, {c.row}));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  if (c.retag)
    for (GameObject* bubble : game.game().FieldBubbles()) bubble->tag = c.retag;
  ball& record = *shot->GetComponent<ball>();
  record.fireBall = c.fireBall;
  game.Shoot({0, 2});
  if (c.fireBall) {
    // Through the row and out at the top, where it bursts and ends the turn.
    ASSERT_TRUE(game.game().RunUntil([&] { return shot->position().y >= 5.f; }, 2));
    EXPECT_EQ(record.fireBallLimit, c.contactsLeft);
  } else {
    ASSERT_TRUE(game.RunUntilSettled(shot)) << "it stops and snaps";
    EXPECT_NEAR(shot->position().y, 5.1f - 0.58f, 1e-4) << "under the row it touched";
  }
  EXPECT_EQ(Plays(game, "black_hole"), c.blackHoleSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Shot, Contact,
                         ::testing::Values(ContactCase{"ABlackHole", 0, "1 1 1 1 1 1 1 1 1 1 1", "black_hole",
                                                       false, 10, true},
                                           ContactCase{"AFireBallThroughBubbles", 0, "1 1 1 1 1 1 1 1 1 1 1",
                                                       nullptr, true, 8, false},
                                           ContactCase{"AFireBallPastAnimals", 1, "7 7 7 7 7 7 7 7 7 7 7",
                                                       nullptr, true, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shot, AReleaseOverTheInterfaceDoesNotLaunch) {
  ShooterGame game(kOneFullRow);
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  game.game().Object("Canvas/GemsShop").SetActive(true);
  game.Shoot({0.5f, 1.f});
  game.game().Frames(2);
  EXPECT_FALSE(shot->GetComponent<ball>()->setTarget);
}

// The HUD is interface: a press or a release on any of its pieces fires no shot and costs no move, and a
// gesture that begins there and slides into the field is no shot either.
TEST(Shot, APressOrReleaseOnTheHudFiresNoShot) {
  ShooterGame game(kOneFullRow);
  game.Play();
  const auto centreOf = [&](const char* path) {
    const RectTransform& rect = *game.game().Object(path).GetComponent<RectTransform>();
    return Camera::Main(game.scene())->ScreenToWorldPoint(rect.ScreenRect().center());
  };
  const Vec2 field{0.5f, 1.f};
  struct Gesture {
    const char* what;
    Vec2 press, release;
  } gestures[] = {
      {"on the moves box", centreOf("HUD/TopBar/MovesWell"), centreOf("HUD/TopBar/MovesWell")},
      {"on the star bar", centreOf("HUD/TopBar/ScoreWell/StarBar"), centreOf("HUD/TopBar/ScoreWell/StarBar")},
      {"from the score into the field", centreOf("HUD/TopBar/ScoreWell/Score"), field},
      {"from the field onto the target", field, centreOf("HUD/TopBar/TargetWell/Target")},
  };
  for (const Gesture& g : gestures) {
    GameObject* shot = game.WaitForShot();
    ASSERT_NE(shot, nullptr) << g.what;
    ASSERT_GT(g.press.y, -2.f) << g.what << ": a release that high would launch";
    game.Press(g.press);
    game.Move(g.release);
    game.Release(g.release);
    game.game().Frames(3);
    EXPECT_FALSE(shot->GetComponent<ball>()->setTarget) << g.what;
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 20.f) << g.what;
  }
  GameObject* shot = game.WaitForShot();
  game.Shoot(field);
  game.game().Frames(2);
  EXPECT_TRUE(shot->GetComponent<ball>()->setTarget) << "a tap in the field still shoots";
}

}  // namespace
}  // namespace qv
