#include "shooter/shot_path.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/box_collider.h"
#include "platform/circle_collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace qv {
namespace {

constexpr float kShotRadius = 0.3f;
constexpr float kLaunchSpeed = 15.f, kMaxSpeed = 20.f;
constexpr float kPi = 3.14159265358979f;

// The shot's speed band and the rounded top rule, applied before each simulation step as the shot's own
// physics-step handler does.
class FlightRules : public Component {
 public:
  FlightRules(bool turnAtTop, float topY) : turnAtTop_(turnAtTop), topY_(topY) {}
  // Every physics step, before the simulation moves the shot.
  void FixedUpdate() override {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    Vec2 v = body->velocity();
    const float m = v.Length();
    if (m > kMaxSpeed)
      v = v / (m / kMaxSpeed);
    else if (m < kLaunchSpeed && m > 0)
      v = v / (m / kLaunchSpeed);
    if (v.y > 0 && v.y < 1.5f) v.y = 1.7f;
    if (turnAtTop_ && !turned_ && gameObject().position().y >= topY_ && v.y > 0) {
      v.y = -v.y;
      turned_ = true;
    }
    body->SetVelocity(v);
  }

 private:
  bool turnAtTop_;
  float topY_;
  bool turned_ = false;
};

}  // namespace

std::vector<Vec2> FlyShot(const ShotPathKey& key) {
  Scene scene;
  PhysicsWorld physics;
  physics.Install(scene);
  FrameLoop loop(scene);
  for (float side : {-1.f, 1.f}) {
    GameObject& wall = scene.CreateObject("wall");
    wall.SetPosition({side * (key.wallInnerX + key.wallThickness / 2), 0});
    auto& box = wall.AddComponent<BoxCollider>(Vec2{key.wallThickness, key.wallHeight});
    box.SetBounciness(1);
    box.SetFriction(0);
  }
  GameObject& shot = scene.CreateObject("ball");
  shot.SetPosition(key.from);
  auto& body = shot.AddComponent<Rigidbody>();
  body.SetGravityScale(0);
  auto& circle = shot.AddComponent<CircleCollider>(kShotRadius);
  circle.SetBounciness(1);
  circle.SetFriction(0);
  shot.AddComponent<FlightRules>(key.turnAtTop, key.topY);
  const float r = key.angle * kPi / 180.f;
  body.SetVelocity(Vec2{std::cos(r), std::sin(r)} * kLaunchSpeed);
  // The launch's physics step only gives the shot its direction (a one-off force): it leaves from the
  // launcher on the step after.
  std::vector<Vec2> path{key.from};
  path.reserve(static_cast<size_t>(key.steps));
  while (static_cast<int>(path.size()) < key.steps) {
    const uint64_t before = scene.time().physicsStepCount;
    loop.RunFrame(Time::kFixedDeltaTime);
    if (scene.time().physicsStepCount != before) path.push_back(shot.position());
  }
  scene.Clear();
  return path;
}

const std::vector<Vec2>& ShotPath(const ShotPathKey& key) {
  using Key = std::tuple<int, int, int, int, int, int, bool, int, int>;
  auto q = [](float v) { return static_cast<int>(std::lround(v * 1000)); };
  static std::map<Key, std::vector<Vec2>> flown;  // the bot runs one game at a time
  Key k{q(key.from.x),     q(key.from.y), q(key.angle), q(key.wallInnerX), q(key.wallThickness),
        q(key.wallHeight), key.turnAtTop, q(key.topY),  key.steps};
  auto it = flown.find(k);
  if (it == flown.end()) it = flown.emplace(k, FlyShot(key)).first;
  return it->second;
}

}  // namespace qv
