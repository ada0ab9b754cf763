/*
 * Runs a physics world through a scene and frame loop and checks what game code can observe:
 * rebounds, contact callbacks, overlap and ray queries, body settings, lazy shapes, and removal
 * during contact. The fixture installs the world in the scene, its helpers build static walls and
 * discs and dynamic balls, and the stepping helper advances time by whole fixed steps. Contacts
 * land in a logging component on the objects, which tests read afterwards or use as a hook to
 * change the scene from inside a callback. Expected numbers come from plain geometry and a step of
 * 0.02 s, so changing a helper's size, friction or gravity setting shifts results in many tests.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/time.h"

namespace qv {
namespace {

// Keeps every contact its object is told about.
class ContactLog : public Component {
 public:
  // The contact is stored before the hook runs, so the count is already right if the hook destroys
  // or disables this very object.
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(&other);
    if (onTrigger) onTrigger(other);
  }
  // The contacts are copied, but the object and collider pointers inside them are not owned. Once
  // the other side is destroyed they may only be counted, not followed.
  std::vector<Collision> collisions;
  std::vector<Collider*> triggers;
  // Both hooks are optional: an empty std::function tests as false, so a log without one only
  // records.
  std::function<void(const Collision&)> onCollision;
  std::function<void(Collider&)> onTrigger;
};

// Members are destroyed in reverse order, so here the world goes before the scene. The opposite
// order needs its own test, which builds the two by hand.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world.Install(scene); }

  // Handing the loop exactly one fixed delta per frame makes a frame equal one physics step, so n
  // steps are n * 0.02 s: 50 steps are one second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(Time::kFixedDeltaTime);
  }

  // With no Rigidbody added, the wall is a static collider. The size is the full extent, so a wall
  // 0.5 wide at x = 2 has its near face at 1.75.
  GameObject& Wall(Vec2 at, Vec2 size, int layer = 0, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject("wall", parent);
    o.SetPosition(at);
    o.layer = layer;
    o.AddComponent<BoxCollider>(size);
    o.AddComponent<ContactLog>();
    return o;
  }

  // Unlike a wall or a ball, a disc carries no ContactLog, so Log() must not be called on one.
  GameObject& Disc(Vec2 at, float radius, int layer = 0, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject("disc", parent);
    o.SetPosition(at);
    o.layer = layer;
    o.AddComponent<CircleCollider>(radius);
    return o;
  }

  // A dynamic ball without gravity that bounces without losing speed.
  GameObject& Ball(Vec2 at, Vec2 velocity, int layer = 0) {
    GameObject& o = scene.CreateObject("ball");
    o.SetPosition(at);
    o.layer = layer;
    auto& body = o.AddComponent<Rigidbody>();
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    // The 0.3 radius enters most travel distances below: the centre stops 0.3 short of a wall
    // face.
    auto& circle = o.AddComponent<CircleCollider>(0.3f);
    circle.SetBounciness(1);
    // Friction would slow the ball along the wall and set it spinning on a slanted hit, and the
    // rebound checks expect the sideways speed to be kept.
    circle.SetFriction(0);
    o.AddComponent<ContactLog>();
    return o;
  }

  // Dereferences without a check, so the object must own the component. With two logs on one
  // object this returns the first one added.
  static ContactLog& Log(GameObject& o) { return *o.GetComponent<ContactLog>(); }
  static Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }

  Scene scene;
  PhysicsWorld world;
  FrameLoop loop{scene};
};

// ---- rebounds ----

struct ReboundCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  float speed;
  float angleDegrees;  // from the wall's normal
  float wallGap;       // from the ball's edge to the wall face
  bool continuous;
};

class ReboundTest : public PhysicsTest, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(ReboundTest, SolidBallReboundsOffWallAndKeepsItsSpeed) {
  const ReboundCase& c = GetParam();
  // Adds the ball's radius 0.3 and half the wall's width 0.25 to the gap. For a gap of 3 the
  // wall's centre is at 3.55 and its face at 3.3, so the ball touches when its centre reaches x =
  // 3, the gap itself. The height of 40 keeps slanted shots from missing the wall.
  Wall({c.wallGap + 0.3f + 0.25f, 0}, {0.5f, 40});
  Vec2 v0 = Rotate({c.speed, 0}, c.angleDegrees);
  GameObject& ball = Ball({0, 0}, v0);
  Body(ball).SetContinuous(c.continuous);
  // Caps the wait, so a ball that never makes contact fails the count below instead of looping
  // forever. The slow case needs about 20 steps: 0.2 units at 0.5 units per second.
  int steps = 0;
  while (Log(ball).collisions.empty() && steps++ < 500) Steps(1);
  // The extra steps let a contact that is wrongly reported twice show up in the count, and give
  // the ball time to move away from the wall.
  Steps(3);
  ASSERT_EQ(Log(ball).collisions.size(), 1u) << c.name;
  Vec2 v = Body(ball).velocity();
  // A mirror bounce off a wall facing along x flips x and keeps y. The tolerance grows with the
  // speed, from 0.0005 at 0.5 to 0.09 at 90.
  EXPECT_NEAR(v.x, -v0.x, 1e-3f * c.speed) << c.name;
  EXPECT_NEAR(v.y, v0.y, 1e-3f * c.speed) << c.name;
  EXPECT_NEAR(v.Length(), c.speed, 1e-3f * c.speed) << c.name;
  EXPECT_LT(ball.position().x, c.wallGap) << "the object follows its body back from the wall";
}

// The last argument names the generated tests after their case instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Physics, ReboundTest,
                         ::testing::Values(ReboundCase{"head_on", 15, 0, 3, false},
                                           ReboundCase{"angled_30", 17, 30, 3, false},
                                           ReboundCase{"grazing_70", 20, 70, 1, false},
                                           // Box2D's own restitution threshold would stop this one dead.
                                           ReboundCase{"slow", 0.5f, 0, 0.2f, false},
                                           ReboundCase{"fast_continuous", 90, 10, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FastShotNeverSkipsAThinStaticWall) {
  // 1.8 units a step against a wall 0.05 thick that stays out of the simulation until the shot comes near.
  for (float start : {0.f, 0.7f, 1.3f}) {
    // The three starts put the steps at different places around the wall. From 0 the centre would
    // go from 5.4 to 7.2 and clear the wall entirely; from 0.7 it would land at 6.1, already past
    // the middle.
    GameObject& wall = Wall({6, 0}, {0.05f, 4});
    GameObject& shot = Ball({start, 0}, {90, 0});
    shot.GetComponent<CircleCollider>()->SetRadius(0.1f);
    Steps(6);
    EXPECT_EQ(Log(wall).collisions.size(), 1u) << "from " << start;
    EXPECT_LT(shot.position().x, 6) << "from " << start;
    scene.Destroy(wall);
    scene.Destroy(shot);
    // Destroyed objects leave when a frame runs, so this step clears the old wall and shot before
    // the next start is tried.
    Steps(1);
  }
}

TEST_F(PhysicsTest, ContinuousShotHitsThinMovingBodyThatADiscreteOneSkips) {
  for (bool continuous : {false, true}) {
    GameObject& target = scene.CreateObject("target");
    target.SetPosition({1, 0});
    // Having a body is what sets this target apart from the static wall of the previous test, even
    // though nothing moves it. Without gravity it stays in the shot's path.
    target.AddComponent<Rigidbody>().SetGravityScale(0);
    target.AddComponent<BoxCollider>(Vec2{0.05f, 2});
    GameObject& shot = Ball({0, 0}, {90, 0});
    shot.GetComponent<CircleCollider>()->SetRadius(0.05f);
    Body(shot).SetContinuous(continuous);
    Steps(3);
    // The target covers x = 0.975 to 1.025 and the shot, 0.05 in radius, is at 0 and then at 1.8.
    // A discrete shot therefore never overlaps it at the end of a step, and only the continuous
    // one finds it in between.
    EXPECT_EQ(Log(shot).collisions.size(), continuous ? 1u : 0u) << "continuous " << continuous;
    scene.Destroy(target);
    scene.Destroy(shot);
    Steps(1);
  }
}

// ---- contact delivery ----

TEST_F(PhysicsTest, SolidContactTellsBothSidesOnceWithTheirOwnView) {
  GameObject& wall = Wall({2, 0}, {0.5f, 4});
  GameObject& ball = Ball({0, 0}, {15, 0});
  // Sits beside the log that Ball() already added, so one object has an enabled and a disabled
  // listener for the same contact.
  auto& muted = ball.AddComponent<ContactLog>();
  muted.SetEnabled(false);
  Steps(30);

  // These must be ASSERTs, since the code below takes element 0 and would read past an empty
  // vector.
  ASSERT_EQ(Log(ball).collisions.size(), 1u);
  ASSERT_EQ(Log(wall).collisions.size(), 1u);
  EXPECT_TRUE(muted.collisions.empty()) << "a disabled component is not told";
  const Collision& seenByBall = Log(ball).collisions[0];
  EXPECT_EQ(seenByBall.gameObject, &wall);
  // In a contact, collider belongs to the other side and otherCollider to the object being told.
  EXPECT_EQ(seenByBall.collider, wall.GetComponent<BoxCollider>());
  EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<CircleCollider>());
  // The wall has no Rigidbody, so this pointer is null for static objects and callbacks have to
  // check it before use.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_NEAR(seenByBall.normal.x, -1, 1e-4f) << "normals point from the other side toward this one";
  EXPECT_NEAR(seenByBall.point.x, 1.75f, 0.02f);
  // Relative velocity is the other side's minus one's own: 0 - 15 = -15 for the ball, and 15 - 0 =
  // 15 for the wall further down.
  EXPECT_NEAR(seenByBall.relativeVelocity.x, -15, 1e-3f) << "taken before the rebound";

  const Collision& seenByWall = Log(wall).collisions[0];
  EXPECT_EQ(seenByWall.gameObject, &ball);
  EXPECT_EQ(seenByWall.rigidbody, &Body(ball));
  EXPECT_NEAR(seenByWall.normal.x, 1, 1e-4f);
  EXPECT_NEAR(seenByWall.relativeVelocity.x, 15, 1e-3f);
  EXPECT_TRUE(Log(ball).triggers.empty());
}

TEST_F(PhysicsTest, BallPassingTriggerReportsEnterOnceToBothSides) {
  GameObject& gate = Wall({2, 0}, {0.5f, 0.5f});
  gate.GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject& ball = Ball({0, 0}, {10, 0});
  // 60 steps at 10 units per second carry the ball 12 units, while the gate ends at x = 2.25.
  Steps(60);  // in, through and well past the gate

  ASSERT_EQ(Log(ball).triggers.size(), 1u);
  ASSERT_EQ(Log(gate).triggers.size(), 1u);
  EXPECT_EQ(Log(ball).triggers[0], gate.GetComponent<BoxCollider>());
  EXPECT_EQ(Log(gate).triggers[0], ball.GetComponent<CircleCollider>());
  EXPECT_TRUE(Log(ball).collisions.empty());
  EXPECT_NEAR(Body(ball).velocity().x, 10, 1e-4f) << "a trigger pushes nothing";
  EXPECT_GT(ball.position().x, 5.5f);
}

TEST_F(PhysicsTest, ContactsArriveAfterTheStepWithTheWorldFreeToChange) {
  GameObject& wall = Wall({1.5f, 0}, {0.5f, 4});
  GameObject& ball = Ball({0, 0}, {15, 0});
  // Starts at the failing value, so the check below also fails if the callback never runs.
  bool steppingDuringCallback = true;
  size_t queryResults = 0;
  // The hook captures this function's locals by reference but lives in a scene that outlasts them,
  // so no step may run once the test body has returned.
  Log(wall).onCollision = [&](const Collision&) {
    steppingDuringCallback = world.isStepping();
    // At contact the ball's centre is about 0.3 from the wall's face, so a radius of 1 takes in
    // both the ball and the wall. The query comes before the spawn, and the spawn is 5 units away,
    // so the count stays at 2.
    queryResults = world.OverlapCircleAll(ball.position(), 1).size();
    // A new body made from a callback joins before the next step.
    GameObject& spawned = scene.CreateObject("spawned");
    spawned.SetPosition({-5, 0});
    auto& body = spawned.AddComponent<Rigidbody>();
    body.SetGravityScale(0);
    body.SetVelocity({0, 3});
    spawned.AddComponent<CircleCollider>(0.2f);
  };
  // Contact comes after about 4 steps (0.95 units at 0.3 a step). The rest leave the spawned body
  // some 16 steps at 0.06 units, about 0.96, well above the 0.5 asked for below.
  Steps(20);
  ASSERT_EQ(Log(wall).collisions.size(), 1u);
  EXPECT_FALSE(steppingDuringCallback);
  EXPECT_EQ(queryResults, 2u);
  GameObject* spawned = scene.Find("spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_GT(spawned->position().y, 0.5f) << "the body made in the callback moved in later steps";
}

// ---- queries ----

TEST_F(PhysicsTest, OverlapFindsOnlyTheAskedLayersInCreationOrder) {
  world.SetLayerName(9, "Ball");
  world.SetLayerName(17, "Launcher");
  // The four objects all reach into the 0.4 query circle, so only layer and order can tell the
  // results apart.
  GameObject& a = Disc({0, 0}, 0.3f, 17);
  GameObject& b = Disc({0.2f, 0}, 0.3f, 10);
  GameObject& c = Wall({0, 0.2f}, {0.5f, 0.5f}, 9);
  c.GetComponent<BoxCollider>()->SetTrigger(true);  // queries see triggers
  GameObject& d = Disc({0.1f, 0.1f}, 0.3f, 9);
  // Re-enabling the first collider puts it last inside Box2D; the query must still list it first.
  a.GetComponent<CircleCollider>()->SetEnabled(false);
  a.GetComponent<CircleCollider>()->SetEnabled(true);

  auto all = world.OverlapCircleAll({0, 0}, 0.4f);
  // Asking for the base type Collider finds a box or a circle alike, so one list can hold both.
  std::vector<Collider*> expected{a.GetComponent<Collider>(), b.GetComponent<Collider>(),
                                  c.GetComponent<Collider>(), d.GetComponent<Collider>()};
  EXPECT_EQ(all, expected);

  auto balls = world.OverlapCircleAll({0, 0}, 0.4f, world.GetMask({"Ball"}));
  EXPECT_EQ(balls, (std::vector<Collider*>{c.GetComponent<Collider>(), d.GetComponent<Collider>()}));
  // Layer masks combine with a bitwise or: bit 10 brings in b and bit 17, looked up by name,
  // brings in a.
  auto mixed = world.OverlapCircleAll({0, 0}, 0.4f, LayerMask(10) | LayerMask(world.NameToLayer("Launcher")));
  EXPECT_EQ(mixed, (std::vector<Collider*>{a.GetComponent<Collider>(), b.GetComponent<Collider>()}));
  // The single-result query agrees with the list: c and d both match, and c was created first.
  EXPECT_EQ(world.OverlapCircle({0, 0}, 0.4f, LayerMask(9)), c.GetComponent<Collider>());
  // An unknown name gives -1, which turns into an empty mask. The query then finds nothing rather
  // than everything.
  EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 0.4f, LayerMask(world.NameToLayer("NoSuchLayer"))).empty());
  EXPECT_EQ(world.NameToLayer("NoSuchLayer"), -1);
}

struct OverlapCase {
  const char* name;
  Vec2 centre;
  float radius;
  // Whether the query circle should reach one of the shapes; only a null or non-null result is
  // compared, not which shape it was.
  bool found;
};

class OverlapShapeTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// The exact shape decides, not its bounding box: a box of 0.5 x 0.5 and a circle of radius 0.3, both at x = 0
// and x = 3, the box turned 45 degrees at x = 6.
TEST_P(OverlapShapeTest, OverlapIsExactForCirclesAndBoxes) {
  // For the straight box, the side is at 0.25, so a radius of 0.1 reaches it from 0.34 but not
  // from 0.36. From (0.31, 0.31) the corner is 0.06 * 1.414 = 0.085 away, within 0.1; from (0.33,
  // 0.33) it is 0.113 away, outside.
  const OverlapCase& c = GetParam();
  Wall({0, 0}, {0.5f, 0.5f});
  Disc({3, 0}, 0.3f);
  // Turned by 45 degrees, the box reaches 0.25 * 1.414 = 0.354 along x, so a query at 6.45 with
  // radius 0.1 just touches it at 6.35. At (6.3, 0.3) the query lies inside the bounding box, yet
  // about 0.17 from the nearest side.
  Wall({6, 0}, {0.5f, 0.5f}).SetLocalRotation(45);
  EXPECT_EQ(world.OverlapCircle(c.centre, c.radius) != nullptr, c.found) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapShapeTest,
    ::testing::Values(OverlapCase{"box_side_inside", {0.34f, 0}, 0.1f, true},
                      OverlapCase{"box_side_outside", {0.36f, 0}, 0.1f, false},
                      OverlapCase{"box_corner_within_reach", {0.31f, 0.31f}, 0.1f, true},
                      OverlapCase{"box_corner_in_bounding_box_only", {0.33f, 0.33f}, 0.1f, false},
                      OverlapCase{"box_point_inside", {0.2f, -0.2f}, 0, true},
                      OverlapCase{"circle_touching", {3.69f, 0}, 0.4f, true},
                      OverlapCase{"circle_apart", {3.71f, 0}, 0.4f, false},
                      OverlapCase{"turned_box_corner_reaches", {6.45f, 0}, 0.1f, true},
                      OverlapCase{"turned_box_unturned_corner_empty", {6.3f, 0.3f}, 0.05f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticColliderUnderMovedParentIsFoundAtItsNewPlace) {
  GameObject& field = scene.CreateObject("-Meshes");
  // The parent is still at the origin, so the disc's place in the world and its place under the
  // parent are both (1, 5).
  GameObject& bubble = Disc({1, 5}, 0.3f, 9, &field);
  Collider* collider = bubble.GetComponent<Collider>();
  ASSERT_EQ(world.OverlapCircle({1, 5}, 0.1f), collider);

  field.SetPosition({0, -2});  // no step between the move and the query
  EXPECT_EQ(world.OverlapCircle({1, 5}, 0.1f), nullptr);
  EXPECT_EQ(world.OverlapCircle({1, 3}, 0.1f), collider);

  field.SetLocalScale({2, 2});  // the child moves to (2, 8) and its radius doubles
  // This query comes down to 8.55 - 0.1 = 8.45. The doubled radius reaches up to 8.6, but the old
  // 0.3 would end at 8.3, so a hit proves that the scale reaches the shape as well as its
  // position.
  EXPECT_EQ(world.OverlapCircle({2, 8.55f}, 0.1f), collider);
  EXPECT_EQ(world.OverlapCircle({1, 3}, 0.1f), nullptr);

  // The scale goes back to one first, so the rotation below starts from (1, 5) and not from the
  // doubled offset.
  field.SetLocalScale({1, 1});
  field.SetLocalRotation(90);  // (1, 5) turns to (-5, 1), then down by 2
  EXPECT_EQ(world.OverlapCircle({-5, -1}, 0.1f), collider);
}

// A field of static discs under a moved parent, a long wall and a disc on the edge of the queries' squares:
// every query finds exactly the discs within reach (the distance of centres decides for two circles), a wide
// query finds them all, and a disc moved to another parent is found only at its new place.
TEST_F(PhysicsTest, StaticQueriesFindExactlyWhatIsWithinReachInAField) {
  GameObject& field = scene.CreateObject("-Meshes");
  field.SetPosition({-2.5f, 1.25f});
  std::vector<GameObject*> discs;
  for (int row = 0; row < 12; ++row)
    for (int column = 0; column < 11; ++column)
      discs.push_back(&Disc({column * 0.6f + (row % 2) * 0.3f, row * -0.52f}, 0.3f, 9, &field));
  discs.push_back(&Disc({1.0f, 2.0f}, 0.3f, 9));  // its bounds end exactly on a square's edge
  // Its top is at -19.75 and the gridded queries go no lower than about -6.5, so the wall stays
  // out of their expected lists and counts only in the wide query.
  GameObject& wall = Wall({0, -20}, {40, 0.5f}, 9);
  const float reach = 0.45f;
  for (float x = -3; x <= 4; x += 0.37f)
    for (float y = -6; y <= 3; y += 0.41f) {
      // The expected list is built by brute force in creation order. Queries return that order
      // too, so the vectors can be compared directly, without sorting.
      std::vector<Collider*> expected;
      for (GameObject* disc : discs)
        if (Distance(disc->position(), {x, y}) <= reach + 0.3f)
          expected.push_back(disc->GetComponent<Collider>());
      ASSERT_EQ(world.OverlapCircleAll({x, y}, reach, LayerMask(9)), expected) << "at " << x << ", " << y;
    }
  // 12 rows of 11 discs plus the single one make 133, and the extra one is the wall.
  EXPECT_EQ(world.OverlapCircleAll({0, 0}, 30, LayerMask(9)).size(), discs.size() + 1);
  // Both ends of the wall are looked up, nearly 20 units from its centre, so a collider filed only
  // under its middle would be missed.
  EXPECT_EQ(world.OverlapCircle({-19.9f, -20}, 0.05f), wall.GetComponent<Collider>());
  EXPECT_EQ(world.OverlapCircle({19.9f, -20}, 0.05f), wall.GetComponent<Collider>());

  GameObject& moved = *discs.front();
  const Vec2 before = moved.position();
  moved.SetParent(nullptr, true);
  moved.SetPosition({8, 8});
  // The neighbours' centres are about 0.6 away and their edges about 0.3, so a query of radius
  // 0.05 here could only find a stale entry for the moved disc.
  EXPECT_EQ(world.OverlapCircle(before, 0.05f), nullptr);
  EXPECT_EQ(world.OverlapCircle({8, 8}, 0.05f), moved.GetComponent<Collider>());
}

TEST_F(PhysicsTest, ShotMeetsWallWhereItsMovedParentPutIt) {
  GameObject& border = scene.CreateObject("border");
  Wall({3, 0}, {0.5f, 4}, 0, &border);
  GameObject& ball = Ball({0, 0}, {15, 0});
  // Stepping before the move matters: the world has already placed the wall once, so it has to
  // notice the parent's later change.
  Steps(1);                        // the wall is in place at x = 3
  border.SetPosition({-1.5f, 0});  // its face now stands at x = 1.25
  Steps(8);
  ASSERT_EQ(Log(ball).collisions.size(), 1u);
  EXPECT_NEAR(Log(ball).collisions[0].point.x, 1.25f, 0.02f);
}

TEST_F(PhysicsTest, StaticCollidersFollowReparentingTurnedParentsAndMovingBodies) {
  GameObject& turned = scene.CreateObject("spiders");
  turned.SetPosition({10, 0});
  turned.SetLocalRotation(90);
  GameObject& perch = Wall({}, {0.5f, 0.5f}, 0, &turned);
  perch.SetLocalPosition({1, 0});  // world (10, 1)
  auto hit = world.Raycast({10, 5}, {0, -1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, &perch);
  // The ray comes down from y = 5 onto a box centred at y = 1, whose top is at 1 + 0.25. The box
  // is turned by 90 degrees, so a normal left in its own space would point along x.
  EXPECT_NEAR(hit->point.y, 1.25f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f) << "normals come back in world space";
  EXPECT_NEAR(hit->normal.x, 0, 1e-4f);

  // Moved to another parent, and the old parent removed before the world looks again.
  GameObject& other = scene.CreateObject("other");
  other.SetPosition({-10, 0});
  // Passing false keeps the local position (1, 0) and reads it under the new parent: -10 + 1 = -9.
  perch.SetParent(&other, false);  // now at (-9, 0)
  scene.Destroy(turned);
  loop.RunFrame(0);  // no physics step; the removal takes effect
  EXPECT_EQ(world.OverlapPoint({10, 1}), nullptr);
  EXPECT_EQ(world.OverlapPoint({-9, 0}), perch.GetComponent<Collider>());

  // A collider on a child of a falling body goes where the body takes it.
  GameObject& falling = scene.CreateObject("falling");
  falling.AddComponent<Rigidbody>();
  // The disc has no body of its own and belongs to its parent's, which is why it must be found at
  // the parent's position after the fall.
  GameObject& sensor = Disc({0, 0}, 0.2f, 0, &falling);
  Steps(25);
  Vec2 below = falling.position();
  ASSERT_LT(below.y, -0.5f);
  EXPECT_EQ(world.OverlapPoint(below), sensor.GetComponent<Collider>());
}

TEST_F(PhysicsTest, RestingContactSurvivesItsSupportMoving) {
  GameObject& pots = scene.CreateObject("PotGroup");
  GameObject& pot = Wall({0, -1}, {4, 0.5f}, 0, &pots);
  GameObject& ball = scene.CreateObject("ball");
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<CircleCollider>(0.3f);
  ball.AddComponent<ContactLog>();
  // The pot's top is at -1 + 0.25 = -0.75, so the ball comes to rest with its centre near -0.75 +
  // 0.3 = -0.45.
  Steps(40);
  ASSERT_EQ(Log(ball).collisions.size(), 1u);
  for (int i = 0; i < 40; ++i) {  // the pot slides and the group rises under the resting ball
    pot.SetLocalPosition({0.005f * i, -1});
    // The last pass has i = 39, a rise of 0.002 * 39 = 0.078, which is the amount added in the
    // final height check.
    pots.SetPosition({0, 0.002f * i});
    Steps(1);
  }
  EXPECT_EQ(Log(ball).collisions.size(), 1u) << "still the same contact";
  EXPECT_EQ(Log(pot).collisions.size(), 1u);
  EXPECT_NEAR(ball.position().y, -0.45f + 0.078f, 0.02f) << "carried up with the pot";
}

TEST_F(PhysicsTest, BallBouncingBetweenFarWallsMeetsEachWallEveryTime) {
  // Far from any moving body a static collider leaves the simulation; it must be back before the ball
  // arrives.
  GameObject& left = Wall({-6, 0}, {0.5f, 4});
  GameObject& right = Wall({6, 0}, {0.5f, 4});
  GameObject& ball = Ball({0, 0}, {20, 0});
  Steps(250);  // 5 s: 100 units of travel, about 9 crossings of 11.2 units
  // The ball starts toward the right wall and then alternates, so nine meetings split into five on
  // the right and four on the left. A single wall missing on arrival would let the ball escape and
  // break both counts.
  EXPECT_EQ(Log(right).collisions.size(), 5u);
  EXPECT_EQ(Log(left).collisions.size(), 4u);
  EXPECT_NEAR(Body(ball).velocity().Length(), 20, 0.02f);
}

TEST_F(PhysicsTest, RaycastReturnsNearestFirstWithinDistanceAndMask) {
  // The farthest box is created first, so creation order and distance order disagree and the
  // result has to be sorted by distance.
  GameObject& far = Wall({6, 0}, {0.5f, 0.5f}, 9);
  GameObject& near = Wall({2, 0}, {0.5f, 0.5f}, 9);
  GameObject& middle = Disc({4, 0}, 0.3f, 10);
  Disc({4, 3}, 0.3f, 9);  // off the ray

  // Distances come back in world units although the direction has length 2: the near box's face is
  // at 2 - 0.25 = 1.75.
  auto hits = world.RaycastAll({0, 0}, {2, 0}, 100);  // the direction need not be a unit vector
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, &near);
  EXPECT_EQ(hits[1].gameObject, &middle);
  EXPECT_EQ(hits[2].gameObject, &far);
  EXPECT_NEAR(hits[0].distance, 1.75f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 3.7f, 1e-4f);
  EXPECT_NEAR(hits[2].point.x, 5.75f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  // The fraction is the distance over the length asked for: 3.7 / 100 = 0.037. The linecast below
  // has length 5, so the same disc gives 0.74 there.
  EXPECT_NEAR(hits[1].fraction, 0.037f, 1e-5f);

  EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 4, kAllLayers).size(), 2u) << "the far box lies beyond 4 units";
  // The nearer box is on layer 9, so the mask must be applied before the nearest hit is picked.
  auto nearestOnLayer10 = world.Raycast({0, 0}, {1, 0}, 100, LayerMask(10));
  ASSERT_TRUE(nearestOnLayer10.has_value());
  EXPECT_EQ(nearestOnLayer10->gameObject, &middle);
  EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}).has_value());
  EXPECT_TRUE(world.RaycastAll({0, 0}, {0, 0}, 10).empty()) << "no direction, no ray";

  auto line = world.LinecastAll({0, 0}, {5, 0});
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[1].gameObject, &middle);
  EXPECT_NEAR(line[1].fraction, 3.7f / 5, 1e-5f);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderHitsItAtTheOrigin) {
  GameObject& around = Wall({0, 0}, {2, 2});
  GameObject& ahead = Disc({3, 0}, 0.3f);
  auto hits = world.RaycastAll({0.5f, 0}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, &around);
  // A ray that starts inside a shape crosses no surface on the way in, so the hit gets distance 0,
  // the origin as its point and the reversed ray direction as its normal.
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{0.5f, 0}));
  EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
  EXPECT_EQ(hits[1].gameObject, &ahead);
  // A zero-length linecast acts as a point test, whereas a raycast with a zero direction returns
  // nothing.
  ASSERT_EQ(world.LinecastAll({3, 0}, {3, 0}).size(), 1u) << "a line of no length still finds what holds it";
}

// ---- what takes part ----

TEST_F(PhysicsTest, LayerMatrixStopsContactsBetweenSeparatedLayers) {
  // The pair is set as (13, 9) and read back as (9, 13), so a matrix filled on one side only would
  // be caught.
  world.SetLayerCollision(13, 9, false);
  EXPECT_FALSE(world.LayerCollides(9, 13)) << "the matrix is symmetric";
  EXPECT_TRUE(world.LayerCollides(13, 10));
  GameObject& fieldWall = Wall({2, 0}, {0.5f, 4}, 9);
  GameObject& pot = Wall({5, 0}, {0.5f, 4}, 10);
  GameObject& falling = Ball({0, 0}, {15, 0}, 13);
  // 25 steps at 0.3 units allow 7.5 units of travel, enough to pass the first wall and meet the
  // second, whose face is at 4.75.
  Steps(25);
  EXPECT_TRUE(Log(fieldWall).collisions.empty());
  ASSERT_EQ(Log(pot).collisions.size(), 1u);
  EXPECT_LT(Body(falling).velocity().x, 0) << "bounced off the pot only";
  EXPECT_EQ(world.OverlapCircleAll({2, 0}, 0.1f).size(), 1u) << "queries go by mask, not by the matrix";
}

TEST_F(PhysicsTest, LayerChangedDuringTheGameIsHonouredByOngoingContacts) {
  world.SetLayerCollision(0, 13, false);
  GameObject& floor = Wall({0, -1}, {10, 0.5f});
  GameObject& ball = scene.CreateObject("ball");
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<CircleCollider>(0.3f);
  Steps(40);  // resting on the floor
  EXPECT_NEAR(ball.position().y, -0.45f, 0.02f);
  // The layer is a plain field with no setter to announce the change, so the world has to notice
  // it by itself, even for a contact that is already resting.
  ball.layer = 13;  // now a falling bubble: passes the floor
  Steps(40);
  EXPECT_LT(ball.position().y, -2);
  // Still one: sinking through the floor must not be reported as a new contact.
  EXPECT_EQ(Log(floor).collisions.size(), 1u);
}

TEST_F(PhysicsTest, DisabledColliderOrInactiveObjectIsNeitherFoundNorTouched) {
  GameObject& wall = Wall({2, 0}, {0.5f, 4});
  auto& box = *wall.GetComponent<BoxCollider>();
  box.SetEnabled(false);
  EXPECT_EQ(world.OverlapCircle({2, 0}, 0.1f), nullptr);
  EXPECT_TRUE(world.RaycastAll({0, 0}, {1, 0}, 10).empty());
  GameObject& ball = Ball({0, 0}, {15, 0});
  // 20 steps cover 6 units, so an unhindered ball ends well past the wall at x = 2.
  Steps(20);
  EXPECT_TRUE(Log(ball).collisions.empty());
  EXPECT_GT(ball.position().x, 3);

  box.SetEnabled(true);
  EXPECT_EQ(world.OverlapCircle({2, 0}, 0.1f), &box);
  // Deactivating the object leaves the collider's own enabled flag alone, which is why
  // reactivating the object is enough to bring the collider back.
  wall.SetActive(false);
  EXPECT_EQ(world.OverlapCircle({2, 0}, 0.1f), nullptr);
  wall.SetActive(true);
  EXPECT_EQ(world.OverlapCircle({2, 0}, 0.1f), &box);
}

TEST_F(PhysicsTest, ShapeSettersTakeEffectAtOnce) {
  GameObject& bubble = Disc({0, 0}, 0.3f);
  auto& circle = *bubble.GetComponent<CircleCollider>();
  EXPECT_EQ(world.OverlapCircle({0.5f, 0}, 0.1f), nullptr);
  // The query's edge is at 0.5 - 0.1 = 0.4, so a radius of 0.3 misses it and 0.45 reaches it.
  circle.SetRadius(0.45f);
  EXPECT_EQ(world.OverlapCircle({0.5f, 0}, 0.1f), &circle);
  circle.SetOffset({0, 1});
  EXPECT_EQ(world.OverlapCircle({0.5f, 0}, 0.1f), nullptr);
  EXPECT_EQ(world.OverlapCircle({0, 1.4f}, 0.1f), &circle);

  GameObject& cell = Wall({5, 0}, {0.5f, 0.5f});
  auto& box = *cell.GetComponent<BoxCollider>();
  // The right edge moves from 5.25 to 6, so 5.9 is covered. Halving the x scale then pulls it back
  // to 5.5, which drops 5.9 and keeps 5.45.
  box.SetSize({2, 0.5f});
  EXPECT_EQ(world.OverlapCircle({5.9f, 0}, 0.05f), &box);
  cell.SetLocalScale({0.5f, 1});  // the object's scale shrinks the shape too
  EXPECT_EQ(world.OverlapCircle({5.9f, 0}, 0.05f), nullptr);
  EXPECT_EQ(world.OverlapCircle({5.45f, 0}, 0.05f), &box);

  // A wall turned trigger lets the ball through and reports the overlap instead.
  box.SetTrigger(true);
  // Makes the trigger 2 wide and 0.5 * 8 = 4 high, from x = 4 to 6, and the ball starting at 3
  // enters it within a few steps.
  cell.SetLocalScale({1, 8});
  GameObject& ball = Ball({3, 0}, {15, 0});
  Steps(20);
  EXPECT_TRUE(Log(ball).collisions.empty());
  EXPECT_EQ(Log(ball).triggers.size(), 1u);
}

// ---- bodies ----

TEST_F(PhysicsTest, BodyFallsUnderScaledGravityAndWritesItsPositionBack) {
  world.SetGravity({0, -10});
  GameObject& full = scene.CreateObject("full");
  full.AddComponent<Rigidbody>();
  GameObject& half = scene.CreateObject("half");
  half.AddComponent<Rigidbody>().SetGravityScale(0.5f);
  Steps(50);  // one second
  EXPECT_NEAR(Body(full).velocity().y, -10, 1e-3f);
  EXPECT_NEAR(Body(half).velocity().y, -5, 1e-3f);
  // Velocity is updated before position in each step, so the fall is 0.004 * (1 + 2 + ... + 50) =
  // 5.1 rather than the exact 5. The tolerance leaves room for that.
  EXPECT_NEAR(full.position().y, -5, 0.15f);
  // Exact equality is intended: the object's position is written from the body's, not worked out
  // separately.
  EXPECT_EQ(full.position(), Body(full).position());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec2 amount;
  float mass;
  // Two steps rather than one show whether a force lingers: 100 on mass 1 gives 2 after the first
  // step and would give 4 if it acted again.
  Vec2 velocityAfterTwoSteps;
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForcesAreOneShot) {
  const ForceCase& c = GetParam();
  GameObject& o = scene.CreateObject("body");
  auto& body = o.AddComponent<Rigidbody>();
  body.SetGravityScale(0);
  body.SetMass(c.mass);
  o.AddComponent<CircleCollider>(0.3f);  // its size does not change the set mass
  // Applied before the first step, so an impulse shows up as amount / mass: (3, -4) on mass 4
  // gives (0.75, -1).
  body.AddForce(c.amount, c.mode);
  Steps(2);
  EXPECT_NEAR(body.velocity().x, c.velocityAfterTwoSteps.x, 1e-4f) << c.name;
  EXPECT_NEAR(body.velocity().y, c.velocityAfterTwoSteps.y, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceTest,
                         ::testing::Values(
                             // A force acts over one 0.02 s step only: v = F / m * 0.02.
                             ForceCase{"force", ForceMode::Force, {100, 0}, 1, {2, 0}},
                             ForceCase{"force_heavy", ForceMode::Force, {100, 50}, 2, {1, 0.5f}},
                             ForceCase{"impulse", ForceMode::Impulse, {3, -4}, 1, {3, -4}},
                             ForceCase{"impulse_heavy", ForceMode::Impulse, {3, -4}, 4, {0.75f, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GameCodeMovingABodyObjectTeleportsTheBody) {
  GameObject& camera = scene.CreateObject("camera");
  GameObject& o = scene.CreateObject("launcherBall", &camera);
  o.SetPosition({0, -4});
  auto& body = o.AddComponent<Rigidbody>();
  body.SetGravityScale(0);
  o.AddComponent<CircleCollider>(0.3f);
  Steps(1);
  o.SetPosition({1, -4});
  camera.SetPosition({0, 1});  // a moved parent carries the body along
  Steps(1);
  // Both moves add up with no step between them: the object's own goes to (1, -4) and the parent's
  // adds (0, 1).
  EXPECT_EQ(body.position(), (Vec2{1, -3}));
  EXPECT_EQ(world.OverlapCircle({1, -3}, 0.1f), o.GetComponent<Collider>());
  body.SetVelocity({5, 0});
  Steps(10);
  EXPECT_NEAR(o.position().x, 2, 1e-4f);
  // In the world the body is at y = -3 and the parent at 1, so the local value must be -3 - 1 =
  // -4.
  EXPECT_NEAR(o.localPosition().y, -4, 1e-4f) << "written back in the parent's space";
}

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityAlone) {
  GameObject& o = scene.CreateObject("spider");
  auto& body = o.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  body.SetVelocity({0, 2});
  o.AddComponent<CircleCollider>(0.3f);
  body.AddForce({1000, 0});
  Steps(25);
  // 25 steps are 0.5 s, and 2 units per second over that time give 1.
  EXPECT_NEAR(o.position().y, 1, 1e-4f);
  EXPECT_EQ(o.position().x, 0) << "neither gravity nor forces move it";
  body.SetKinematic(false);
  Steps(1);
  EXPECT_LT(body.velocity().y, 2) << "dynamic again: gravity acts";
}

TEST_F(PhysicsTest, FreeBodyTurnsAndFixedRotationHoldsIt) {
  GameObject& spinner = scene.CreateObject("spinner");
  spinner.AddComponent<Rigidbody>().SetGravityScale(0);
  spinner.AddComponent<BoxCollider>(Vec2{1, 1});
  Body(spinner).SetAngularVelocity(90);
  Steps(25);
  EXPECT_NEAR(spinner.rotation(), 45, 0.01f);
  EXPECT_NEAR(Body(spinner).angularVelocity(), 90, 1e-3f);
  // An unturned box of side 1 ends at 0.5, so this point at 0.69 is covered only if the shape
  // turned along with the body.
  EXPECT_NE(world.OverlapCircle({0.69f, 0}, 0.01f), nullptr)
      << "the turned box's corner reaches out to 0.707";
  Body(spinner).SetFixedRotation(true);
  // The spin is set after the lock on purpose: a locked body must refuse new spin as well as drop
  // the spin it had.
  Body(spinner).SetAngularVelocity(90);
  Steps(10);
  EXPECT_NEAR(spinner.rotation(), 45, 0.01f);
  EXPECT_EQ(Body(spinner).angularVelocity(), 0);
}

TEST_F(PhysicsTest, SettingsMadeBeforeTheBodyExistsAreKept) {
  // A pointer, because the object is made inside the lambda and is needed after Build() returns.
  GameObject* made = nullptr;
  scene.Build([&] {
    made = &scene.CreateObject("bubble");
    auto& body = made->AddComponent<Rigidbody>();
    body.SetGravityScale(0);
    body.SetVelocity({3, 0});
    body.AddForce({0, 1}, ForceMode::Impulse);
    made->AddComponent<CircleCollider>(0.3f);
  });
  Steps(1);
  EXPECT_NEAR(Body(*made).velocity().x, 3, 1e-5f);
  // The impulse of 1 becomes a speed of exactly 1, so it was stored until the body existed and
  // then applied to a default mass of 1.
  EXPECT_NEAR(Body(*made).velocity().y, 1, 1e-5f);
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsCollidersStandingAsStatic) {
  GameObject& shot = Ball({0, 0}, {5, 0});
  Collider* circle = shot.GetComponent<Collider>();
  Steps(10);
  ASSERT_EQ(circle->attachedRigidbody(), &Body(shot));
  Body(shot).SetEnabled(false);  // the shot settles in a cell: its body goes
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  Vec2 settled = shot.position();
  Steps(10);
  EXPECT_EQ(shot.position(), settled);
  EXPECT_EQ(world.OverlapCircle(settled, 0.1f), circle);

  Body(shot).SetEnabled(true);  // and falls later with a new body, at rest
  Steps(1);
  // The earlier velocity of 5 is not brought back: re-enabling makes a fresh body. Switching
  // simulation off and on, tested next, keeps the velocity.
  EXPECT_EQ(Body(shot).velocity(), (Vec2{}));
  EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsTest, BodyThatIsNotSimulatedNeitherMovesNorShows) {
  GameObject& ball = Ball({0, 0}, {5, 0});
  Body(ball).SetSimulated(false);
  Steps(10);
  EXPECT_EQ(ball.position(), (Vec2{}));
  EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f), nullptr);
  Body(ball).SetSimulated(true);
  Steps(10);
  // The velocity set before the pause still holds: 10 steps at 5 units per second give 1 unit, and
  // the paused steps add nothing.
  EXPECT_NEAR(ball.position().x, 1, 1e-4f);
}

// ---- lazy shapes ----

// A body dropped from (x, 10) that falls with gravity onto whatever is below.
GameObject& Dropped(Scene& scene, float x, bool lazy, int layer = 0) {
  GameObject& o = scene.CreateObject(lazy ? "lazy" : "eager");
  o.SetPosition({x, 10});
  o.layer = layer;
  o.AddComponent<Rigidbody>().SetLazyShapes(lazy);
  o.AddComponent<CircleCollider>(0.3f);
  o.AddComponent<ContactLog>();
  return o;
}

TEST_F(PhysicsTest, LazyBodyFallsAndLandsExactlyLikeAnEagerOne) {
  world.SetGravity({0, -10});
  GameObject& floor = Wall({0, -5}, {20, 1});
  GameObject& eager = Dropped(scene, -3, false);
  GameObject& lazy = Dropped(scene, 3, true);
  for (int step = 0; step < 150; ++step) {  // about 2 s to fall 14.7 units, then a second at rest
    Steps(1);
    // The two are compared at every step, so a landing that is early or late by a single step
    // fails even when both end at the same height.
    ASSERT_NEAR(lazy.position().y, eager.position().y, 1e-5f) << "step " << step;
  }
  EXPECT_NEAR(lazy.position().y, -4.2f, 0.02f) << "it rests on the floor";
  EXPECT_NEAR(Body(lazy).velocity().y, 0, 1e-3f);
  ASSERT_EQ(Log(lazy).collisions.size(), 1u);
  EXPECT_EQ(Log(lazy).collisions[0].gameObject, &floor);
  EXPECT_EQ(Log(eager).collisions.size(), 1u);
  EXPECT_EQ(Log(floor).collisions.size(), 2u);
}

TEST_F(PhysicsTest, LazyBodyAwayFromEverythingStillShowsInQueries) {
  GameObject& lazy = Dropped(scene, 0, true, 3);
  Body(lazy).SetGravityScale(0);
  Steps(3);
  Collider* circle = lazy.GetComponent<Collider>();
  // The query circle reaches in to x = 0.25 and the disc out to 0.3, so they overlap by only 0.05.
  // The real shape has to be tested, not just the body's centre.
  EXPECT_EQ(world.OverlapCircle({0.5f, 10}, 0.25f), circle);
  EXPECT_EQ(world.OverlapCircle({0.5f, 10}, 0.25f, LayerMask(4)), nullptr) << "the mask still applies";
  auto hit = world.Raycast({-5, 10}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, circle);
  EXPECT_NEAR(hit->distance, 4.7f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  circle->SetEnabled(false);
  EXPECT_EQ(world.OverlapCircle({0, 10}, 0.25f), nullptr);
}

TEST_F(PhysicsTest, LazyBodiesPassEachOtherButMeetBodiesAndTriggersThatAreNotLazy) {
  GameObject& gate = Wall({0, -30}, {0.5f, 0.5f});
  gate.GetComponent<BoxCollider>()->SetTrigger(true);
  // Along the row y, starting at x and moving at vx.
  auto sideways = [&](float x, float y, float vx, bool lazy) -> GameObject& {
    GameObject& o = Dropped(scene, x, lazy);
    // Dropped() places the body at height 10, and this overrides it before any step has run, so
    // the row y is where the motion starts.
    o.SetPosition({x, y});
    Body(o).SetGravityScale(0);
    Body(o).SetVelocity({vx, 0});
    return o;
  };
  GameObject& left = sideways(-4, -20, 4, true);
  GameObject& right = sideways(4, -20, -4, true);
  GameObject& runner = sideways(-4, -30, 4, true);
  // 100 steps at 4 units per second cover 8 units, so each body ends near the other's starting
  // point, having met at x = 0 half-way.
  Steps(100);  // the two cross each other half-way, and the runner the gate
  EXPECT_TRUE(Log(left).collisions.empty()) << "two lazy bodies do not look for each other";
  EXPECT_TRUE(Log(right).collisions.empty());
  EXPECT_GT(left.position().x, 3.9f);
  ASSERT_EQ(Log(runner).triggers.size(), 1u);
  EXPECT_EQ(Log(runner).triggers[0], gate.GetComponent<Collider>());
  EXPECT_EQ(Log(gate).triggers.size(), 1u);

  GameObject& lazy = sideways(-4, 0, 4, true);
  GameObject& eager = sideways(4, 0, -4, false);
  // The two close at 8 units per second and touch once their centres are 0.6 apart, after 7.4 / 8
  // = 0.925 s, or about 47 steps.
  Steps(60);
  ASSERT_EQ(Log(lazy).collisions.size(), 1u);
  EXPECT_EQ(Log(lazy).collisions[0].gameObject, &eager);
  EXPECT_EQ(Log(eager).collisions.size(), 1u);
}

// Many lazy bodies falling side by side, their shapes parked: a query finds each where it is after every
// step, and where game code put it before the next step.
TEST_F(PhysicsTest, QueriesFindEachOfManyParkedShapesWhereItIs) {
  world.SetGravity({0, -10});
  std::vector<GameObject*> falling;
  // A spacing of 0.7 leaves a gap of 0.1 between discs of radius 0.3, so each small query must
  // return one collider and no neighbour.
  for (int i = 0; i < 40; ++i) falling.push_back(&Dropped(scene, i * 0.7f - 14, true, 13));
  for (int step = 0; step < 30; ++step) {
    Steps(1);
    for (GameObject* o : falling)
      ASSERT_EQ(world.OverlapCircleAll(o->position(), 0.05f),
                std::vector<Collider*>{o->GetComponent<Collider>()})
          << "step " << step;
  }
  GameObject& moved = *falling[7];
  const Vec2 before = moved.position();
  moved.SetPosition({40, 0});
  EXPECT_EQ(world.OverlapCircle(before, 0.05f), nullptr);
  EXPECT_EQ(world.OverlapCircle({40, 0}, 0.05f), moved.GetComponent<Collider>());
}

TEST_F(PhysicsTest, ParkedShapesSurviveChangesAndRemoval) {
  GameObject& lazy = Dropped(scene, 0, true);
  Body(lazy).SetGravityScale(0);
  Steps(2);
  // A shape change while parked, then the body turned kinematic (no longer lazy) and back.
  lazy.GetComponent<CircleCollider>()->SetRadius(0.5f);
  // A radius of 0 makes this a point test. The point is 0.45 from the centre, inside the new
  // radius of 0.5 but outside the old 0.3.
  EXPECT_EQ(world.OverlapCircle({0.45f, 10}, 0), lazy.GetComponent<Collider>());
  Body(lazy).SetKinematic(true);
  Steps(2);
  Body(lazy).SetKinematic(false);
  Steps(2);
  // The body removed: its collider stands as a static one where the body left it.
  Body(lazy).SetEnabled(false);
  Steps(1);
  EXPECT_EQ(lazy.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(world.OverlapCircle({0.45f, 10}, 0), lazy.GetComponent<Collider>());
  Body(lazy).SetEnabled(true);
  Steps(2);
  scene.Destroy(lazy);  // parked again, then removed with everything
  Steps(2);
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
}

// ---- removal and teardown while contacts are live ----

TEST_F(PhysicsTest, RemovingObjectsMidContactIsSafe) {
  GameObject& pot = Wall({0, -2}, {4, 0.5f});
  // Ref handles are kept instead of raw pointers because some balls are destroyed along the way; a
  // handle then tests as false.
  std::vector<Ref<GameObject>> balls;
  for (int i = 0; i < 4; ++i) {
    GameObject& b = scene.CreateObject("ball" + std::to_string(i));
    // The balls stand at x = -1.5, -0.5, 0.5 and 1.5. Their trigger boxes are 0.7 wide, so
    // neighbours stay 0.3 apart and each ball meets only the pot.
    b.SetPosition({-1.5f + i, 0});
    b.AddComponent<Rigidbody>();
    b.AddComponent<CircleCollider>(0.3f);
    // Half the box is 0.35 against a circle radius of 0.3, so a falling ball's trigger reaches the
    // pot 0.05 before its solid shape does.
    b.AddComponent<BoxCollider>(Vec2{0.7f, 0.7f}).SetTrigger(true);  // reaches past the resting circle
    b.AddComponent<ContactLog>();
    balls.push_back(b);
  }
  // The pot removes the ball it touches, switches off its shapes and makes its body kinematic; a second ball
  // removes itself; a third is deactivated by the pot mid-delivery.
  Log(pot).onCollision = [&](const Collision& c) {
    // The contact is seen from the pot, so its object, body and collider all belong to the ball
    // and are still usable here, right up to the Destroy call.
    GameObject& hit = *c.gameObject;
    if (hit.name == "ball0") {
      c.rigidbody->SetKinematic(true);
      c.collider->SetEnabled(false);
      scene.Destroy(hit);
    } else if (hit.name == "ball2") {
      hit.SetActive(false);
    }
  };
  Log(*balls[1]).onCollision = [&](const Collision&) { scene.Destroy(*balls[1]); };
  // The trigger arrives before the solid contact, so this ball loses its body just above the pot
  // and its shapes stay there as static ones.
  Log(*balls[3]).onTrigger = [&](Collider&) { balls[3]->GetComponent<Rigidbody>()->SetEnabled(false); };
  Steps(60);
  EXPECT_FALSE(balls[0]);
  EXPECT_FALSE(balls[1]);
  // Deactivated rather than destroyed, so the handle still leads to the object while its collider
  // and body are out of the world.
  EXPECT_FALSE(balls[2]->GetComponent<Collider>()->inWorld());
  EXPECT_FALSE(balls[2]->GetComponent<Rigidbody>()->inWorld());
  EXPECT_FALSE(Log(*balls[3]).triggers.empty());
  EXPECT_EQ(balls[3]->GetComponent<Collider>()->attachedRigidbody(), nullptr);

  // Remove the rest while they touch, then step on.
  scene.Destroy(*balls[3]);
  scene.Destroy(pot);
  Steps(5);
  // The inactive ball2 still exists in the scene, so a count of zero shows that only colliders
  // present in the world are counted.
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsTeardown, WorldAndSceneMayEndInEitherOrder) {
  // Smart pointers replace the fixture here because its member order allows only one order of
  // destruction.
  for (bool worldFirst : {true, false}) {
    auto scene = std::make_unique<Scene>();
    auto world = std::make_unique<PhysicsWorld>();
    world->Install(*scene);
    // The loop keeps referring to the scene and outlives it until the end of this pass, so it must
    // not be run after either reset.
    FrameLoop loop(*scene);
    GameObject& o = scene->CreateObject("ball");
    o.AddComponent<Rigidbody>();
    o.AddComponent<CircleCollider>(0.3f);
    // Floor and ball share the origin and overlap from the first step, so there is a live contact
    // when teardown begins.
    scene->CreateObject("floor").AddComponent<BoxCollider>(Vec2{4, 0.5f});
    for (int i = 0; i < 30; ++i) loop.RunFrame(Time::kFixedDeltaTime);
    EXPECT_EQ(world->colliderCount(), 2u);
    if (worldFirst) {
      // The scene now destroys colliders and a body whose world is already gone, so their removal
      // must not reach back into it.
      world.reset();
      scene.reset();
    } else {
      scene.reset();
      // With the scene gone first, its colliders must have taken themselves out, leaving the world
      // nothing stale to release.
      EXPECT_EQ(world->colliderCount(), 0u);
      world.reset();
    }
  }
}

TEST(PhysicsLayers, NamesMasksAndBadNumbers) {
  // No scene is installed: layer names, masks and the collision matrix work on a bare world.
  PhysicsWorld world;
  EXPECT_EQ(world.NameToLayer("Default"), 0);
  world.SetLayerName(9, "Ball");
  world.SetLayerName(10, "Mesh");
  EXPECT_EQ(world.NameToLayer("Ball"), 9);
  EXPECT_EQ(world.LayerToName(10), "Mesh");
  // The unknown name adds no bits and does not spoil the valid ones.
  EXPECT_EQ(world.GetMask({"Ball", "Mesh", "Nothing"}), LayerMask(9) | LayerMask(10));
  // The highest layer uses the sign bit of a 32-bit value, hence the unsigned constant; 32 is
  // already out of range and gives an empty mask.
  EXPECT_EQ(LayerMask(31), 0x80000000u);
  EXPECT_EQ(LayerMask(-1), 0u) << "an unknown name's -1 selects nothing";
  EXPECT_EQ(LayerMask(32), 0u);
  world.SetLayerCollision(40, 1, false);  // refused with a message
  // The refused pair must leave the valid entries as they were, while asking about a layer out of
  // range simply answers false.
  EXPECT_TRUE(world.LayerCollides(1, 1));
  EXPECT_FALSE(world.LayerCollides(-1, 1));
}

}  // namespace
}  // namespace qv
