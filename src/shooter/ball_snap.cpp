// The snapping half of the bubble record: a stopped shot searches for the highest free cell near it, jumps
// into it on the next physics step (ball_flight.cpp) and pushes its neighbours in a short wave.
#include <algorithm>
#include <cmath>
#include <limits>

#include "field/Grid.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

constexpr Vec2 kStoppedBox{0.5f, 0.5f};
constexpr double kSearchHold = 0.5;
constexpr float kHitLegSpeed = 5.f;  // a leg lasts 1 / (5 x force) seconds
constexpr float kHitPushScale = 10.f;
// Without a field builder to ask, a search gives up beyond this radius.
constexpr float kFallbackGridReach = 100.f;

// A radius around p within which every cell of the grid lies (half a cell diagonal beyond the farthest
// centre), so a search that has grown past it has seen them all.
float RadiusCoveringTheGrid(Vec2 p) {
  const creatorBall* builder = creatorBall::Instance.get();
  if (!builder || builder->squares.empty()) return kFallbackGridReach;
  float farthest = 0;
  for (const Ref<GameObject>& cell : builder->squares)
    if (const GameObject* o = cell.get()) farthest = std::max(farthest, Distance(p, o->position()));
  return farthest + Vec2{creatorBall::kCellWidth, creatorBall::kCellHeight}.Length() / 2;
}

bool IsFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void ball::StopBall(bool pulltoMesh, GameObject* otherBall) {
  GameObject& self = gameObject();
  launched = true;
  mainscript::lastBall = Vec3(self.position(), self.z);
  // The cells' colliders are on only while a shot searches, so the queries of the search can find them. A
  // shot that stops without searching leaves them off: switched on, every free cell a later shot flew
  // through would take that shot as its bubble and stay taken.
  if (pulltoMesh)
    if (creatorBall* builder = creatorBall::Instance.get()) builder->EnableGridColliders();
  target = Vec3();
  setTarget = false;
  if (auto* body = self.GetComponent<Rigidbody>()) body->SetVelocity({0, 0});
  findMesh = true;
  if (auto* box = self.GetComponent<BoxCollider>()) {
    box->SetOffset({0, 0});
    box->SetSize(kStoppedBox);
  }
  if (const auto* sprite = self.GetComponent<SpriteRenderer>();
      sprite && !boosts.empty() && sprite->sprite == boosts[0])
    DestroyAround();
  if (pulltoMesh) StartRoutine(pullToMesh(otherBall));
}

void ball::SearchCells(Vec2 p, float radius, Ref<GameObject>& chosen) {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics) return;
  for (Collider* found : physics->OverlapCircleAll(p, radius, LayerMask(kMeshLayer))) {
    GameObject& cellObject = found->gameObject();
    const Grid* cell = cellObject.GetComponent<Grid>();
    if (!cell) {
      DestroySingle(&gameObject(), 0);  // something that is not a cell lies on the cell layer
      continue;
    }
    if (cell->Busy()) continue;
    stopedBall = true;
    findMesh = false;
    const Vec2 c = cellObject.position();
    if (meshPos.y <= c.y) {
      meshPos = Vec3(c, cellObject.z);
      chosen = &cellObject;
    }
  }
}

Routine ball::pullToMesh(GameObject* /*otherBall*/) {
  Ref<GameObject> chosen;
  float radius = kFirstSearchRadius;
  const float giveUpRadius = RadiusCoveringTheGrid(gameObject().position());
  while (findMesh) {
    GameObject& self = gameObject();
    const Vec2 p = self.position();
    SearchCells(p, kCellReach, chosen);
    if (findMesh) SearchCells(p, radius, chosen);
    if (GameObject* cellObject = chosen.get()) {
      Grid* cell = cellObject->GetComponent<Grid>();
      cell->SetBusy(&self);
      if (auto* mover = self.GetComponent<bouncer>()) mover->offset = cell->offset;
    }
    if (GameObject* container = Meshes.get(); container && self.parent() != container)
      self.SetParent(container, true);
    // The body goes out of the world; the component stays (disabled), so whoever drops the bubble later
    // enables it again instead of adding a second one.
    if (auto* body = self.GetComponent<Rigidbody>()) body->SetEnabled(false);
    co_await PhysicsStep();
    dropTarget = Vec3(gameObject().position(), gameObject().z);
    if (findMesh) radius += kSearchGrowth;
    if (findMesh && radius > giveUpRadius) {
      GiveUpSearch();
      co_return;
    }
    co_await PhysicsStep();
  }
  mainscript* controller = mainscript::Instance.get();
  if (controller) controller->connectNearBallsGlobal();
  if (chosen && controller) {
    controller->animTable.Clear();
    PlayHitAnim(Vec3(gameObject().position(), gameObject().z), controller->animTable);
  }
  if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
  co_await Seconds(kSearchHold);
}

void ball::GiveUpSearch() {
  GameObject& self = gameObject();
  LogWarning("ball: " + self.name +
             " found no free cell anywhere in the grid; the shot bursts and the turn ends");
  findMesh = false;
  if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
  DestroySingle(&self, 0);
  if (newBall) {
    newBall = false;
    if (mainscript* controller = mainscript::Instance.get()) controller->checkBall = &self;
  }
  SetEnabled(false);
}

void ball::PlayHitAnim(Vec3 newBallPos, HitAnimTable& animTable) {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics) return;
  GameObject& self = gameObject();
  const std::vector<Collider*> touching =
      physics->OverlapCircleAll(self.position(), kHitReach, physics->GetMask({"Ball"}));
  for (Collider* found : touching) {
    GameObject& other = found->gameObject();
    if (animTable.Holds(other) || &other == &self) continue;
    if (animTable.size() >= kHitWaveLimit) continue;
    if (ball* record = other.GetComponent<ball>())
      record->PlayHitAnimCorStart(newBallPos, kHitForce, animTable);
  }
  if (!touching.empty() && !animTable.Holds(self)) {
    const Vec2 first = touching.front()->gameObject().position();
    PlayHitAnimCorStart(Vec3(first, touching.front()->gameObject().z), 0, animTable);
  }
}

void ball::PlayHitAnimCorStart(Vec3 newBallPos, float force, HitAnimTable& animTable) {
  if (animStarted) return;
  StartRoutine(PlayHitAnimCor(newBallPos, force, animTable));
  PlayHitAnim(newBallPos, animTable);
}

// The table is used only before the first wait: the wave is spread in one go, and a bubble's own movement
// then needs nothing but itself.
Routine ball::PlayHitAnimCor(Vec3 newBallPos, float force, HitAnimTable& animTable) {
  animStarted = true;
  animTable.Add(gameObject());
  if (gameObject().tag == "centerball") co_return;  // the centre never moves and keeps animStarted
  co_await PhysicsStep();

  GameObject& self = gameObject();
  const float d = Distance(self.position(), newBallPos.xy());
  const float push = d > 0 ? force + 1.f / d : std::numeric_limits<float>::quiet_NaN();
  if (!self.parent()) {
    animStarted = false;
    co_return;
  }
  const GameObject* frame = self.parent()->parent();
  const float turn = frame ? frame->rotation() : 0.f;
  const Vec2 direction = Rotate(self.position() - newBallPos.xy(), -turn).Normalized();
  const Vec2 start = self.localPosition();
  const Vec2 target = start + direction * push / kHitPushScale;
  const float legSpeed = push * kHitLegSpeed;

  // The bubble at the impact point itself has no direction (its push is not a number): it stays put.
  if (!IsFinite(target)) {
    self.SetLocalPosition(start);
    animStarted = false;
    co_return;
  }
  double legStart = scene().time().time;
  float progress = 0;
  do {
    progress = static_cast<float>(scene().time().time - legStart) * legSpeed;
    if (falling) co_return;
    self.SetLocalPosition(Lerp(start, target, std::min(progress, 1.f)));
    co_await EndOfFrame();
  } while (progress < 1);

  const Vec2 turningPoint = self.localPosition();
  legStart = scene().time().time;
  do {
    progress = static_cast<float>(scene().time().time - legStart) * legSpeed;
    if (falling) co_return;
    self.SetLocalPosition(Lerp(turningPoint, start, std::min(progress, 1.f)));
    co_await EndOfFrame();
  } while (progress < 1);
  self.SetLocalPosition(start);
  animStarted = false;
}

}  // namespace qv
