// Floating clusters of the bubble record: its neighbour list, the anchor search, the release to fall and the
// removal in a pot.
#include "field/Grid.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "matching/anchor_search.h"
#include "platform/physics.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr float kNeighbourRadius = 0.5f;
constexpr size_t kMostNeighbours = 8;
constexpr float kFallRadius = 0.3f;
constexpr float kFallBounciness = 0.3f;

constexpr float kHeldCheckEvery = 0.25f;  // seconds between looks at a falling bubble
constexpr float kHeldFor = 1.5f;          // a bubble that has got no lower for this long is held up
constexpr float kLowerBy = 0.05f;         // what counts as getting lower

// Watches a falling bubble on its way down. One that gets no lower for a while is held up (wedged between a
// seated spider and a wall or in the dip between two spiders, or bouncing on one without end, each touch
// paying the spider's points again): it moves to the layer that meets only the pots and drops into the pot
// below it.
Routine WatchTheFall(Ref<GameObject> bubble) {
  float lowest = bubble ? bubble->position().y : 0;
  double lowerAt = bubble ? bubble->scene().time().time : 0;
  while (GameObject* b = bubble.get()) {
    const double now = b->scene().time().time;
    if (b->position().y < lowest - kLowerBy) {
      lowest = b->position().y;
      lowerAt = now;
    } else if (now - lowerAt >= kHeldFor) {
      if (b->layer == kFallingLayer) b->layer = kSinkingLayer;
      co_return;
    }
    co_await Seconds(kHeldCheckEvery);
  }
}

}  // namespace

void ball::connectNearBalls() {
  nearBalls.clear();
  if (PhysicsWorld* physics = scene().Service<PhysicsWorld>()) {
    for (Collider* found :
         physics->OverlapCircleAll(gameObject().position(), kNeighbourRadius, physics->GetMask({"Ball"}))) {
      if (nearBalls.size() >= kMostNeighbours) break;
      nearBalls.emplace_back(&found->gameObject());
    }
  }
  countNEarBalls = static_cast<int>(nearBalls.size());
}

bool ball::checkNearestBall(BallList& b) {
  AnchorSearch search(b, mainscript::Instance.get());
  return search.Run(*this);
}

void ball::StartFall() {
  Scene& s = scene();
  GameObject& self = gameObject();
  SetEnabled(false);
  if (GameObject* cell = mesh.get())
    if (auto* g = cell->GetComponent<Grid>()) g->SetBusy(nullptr);
  if (LevelData::mode == ModeGame::Vertical && isTarget)
    s.InstantiateResource("Prefabs/TargetStar", self.position());
  setTarget = false;
  self.SetParent(nullptr, true);
  self.layer = kFallingLayer;
  Rigidbody* body = self.GetComponent<Rigidbody>();
  if (!body) body = &self.AddComponent<Rigidbody>();
  body->SetEnabled(true);
  body->SetKinematic(false);
  body->SetGravityScale(1);
  body->SetFixedRotation(false);
  // Falling bubbles never meet each other: each one's shape joins the contact search only near a wall, a pot
  // or a spider, so a cut-off of hundreds of bubbles costs little more than their fall.
  body->SetLazyShapes(true);
  body->SetVelocity(body->velocity() + Vec2{static_cast<float>(s.random().Range(-2, 2)), 0});
  // The trigger box only meets resting bubbles and the queries: a falling bubble touches by its circle alone,
  // and the physics has half the shapes to move.
  if (auto* box = self.GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (auto* circle = self.GetComponent<CircleCollider>()) {
    circle->SetEnabled(true);
    circle->SetTrigger(false);
    circle->SetRadius(kFallRadius);
    // A shot rebounds off the walls without losing speed; a falling bubble that kept that springiness would
    // bounce on a seated spider for ever instead of dropping into a pot.
    circle->SetBounciness(kFallBounciness);
  }
  falling = true;
  StartRoutine(WatchTheFall(Ref<GameObject>(self)));
}

void ball::SplashDestroy() {
  if (setTarget)
    if (mainscript* controller = mainscript::Instance.get()) controller->newBall2.Reset();
  scene().Destroy(gameObject());
}

}  // namespace qv
