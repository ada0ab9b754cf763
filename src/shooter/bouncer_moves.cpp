// The mover record's moves: a settled bubble to a point or one cell down, a launcher bubble into the
// catapult.
#include "field/Grid.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "platform/physics.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

constexpr float kCellMoveTime = 0.3f;
constexpr float kWinMoveTime = 0.00001f;  // after a win the field settles at once
constexpr float kGlideTime = 0.3f;
constexpr float kCellBelowReach = 0.5f;
constexpr float kCellBelowDistance = 0.9f;
constexpr float kCellBelowMargin = 0.1f;

}  // namespace

void bouncer::bounceTo(Vec3 vector3) {
  GameObject& self = gameObject();
  tempPosition = Vec3(self.position(), self.z);
  targetPrepare = vector3;
  startBounce = true;
  startTime = static_cast<float>(scene().time().time);
  const GameState state = CurrentGameState();
  // In other states the fields above are still updated, but no tween starts and the bubble stays
  // where it is.
  if (state != GameState::Playing && state != GameState::Win) return;
  TweenOptions move;
  move.time = state == GameState::Playing ? kCellMoveTime : kWinMoveTime;
  move.ease = Ease::Linear;
  scene().tweens().MoveTo(self, vector3.xy(), move);
}

void bouncer::dropDown() {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics) return;
  GameObject& self = gameObject();
  const Vec2 p = self.position();
  // The bubble's own row offset is taken off x, so the distance test below works from its
  // unshifted column.
  const Vec2 unshifted = p - Vec2{offset, 0};
  for (Collider* found : physics->OverlapCircleAll(p, kCellBelowReach, physics->GetMask({"Mesh"}))) {
    const GameObject& cellObject = found->gameObject();
    const Vec2 c = cellObject.position();
    // A cell qualifies if it is within 0.9 of that point and more than 0.1 lower than the bubble,
    // which rules out its own row. The first match wins, not the nearest.
    if (Distance(unshifted, c) > kCellBelowDistance || !(c.y + kCellBelowMargin < p.y)) continue;
    const Grid* cell = cellObject.GetComponent<Grid>();
    const float cellOffset = cell ? cell->offset : 0.f;
    // A row without offset gives its cell's own x; a shifted row adds its offset to the bubble's
    // x, so from x = 1 with offset 0.33 the bubble lands at 1.33.
    bounceTo(cellOffset <= 0 ? Vec3(c.x, c.y, self.z) : Vec3(p.x + cellOffset, c.y, self.z));
    return;
  }
}

void bouncer::bounceToCatapult(Vec3 vector3) {
  GameObject& self = gameObject();
  tempPosition = Vec3(self.position(), self.z);
  targetPrepare = vector3;
  startBounce = true;
  startTime = static_cast<float>(scene().time().time);
  TweenOptions glide;
  glide.time = kGlideTime;
  glide.ease = Ease::Linear;
  // The callback holds a Ref, so if the mover is gone before the glide ends it does nothing.
  Ref<bouncer> mover(this);
  glide.onComplete = [mover] {
    if (bouncer* m = mover.get()) m->newBall();
  };
  scene().tweens().MoveTo(self, vector3.xy(), glide);
  Grid::waitForAnim = false;
}

void bouncer::newBall() {
  // ball::FixedUpdate launches only a bubble with this flag, which is set here on arrival and not
  // when the glide starts.
  if (auto* record = gameObject().GetComponent<ball>()) record->newBall = true;
  Grid::waitForAnim = false;
}

}  // namespace qv
