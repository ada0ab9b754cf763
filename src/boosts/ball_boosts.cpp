// The boost and special-bubble half of the bubble record: turning a launcher bubble into a colour ball or a
// fire ball, the colour-ball blast, and the light and cloud bubbles' answers to shots and pops.
#include <string>
#include <string_view>

#include "field/ColorBallScript.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr float kEffectDepth = 10.f;  // a boost's effect sits this much nearer the camera than its bubble
constexpr int kFireBallOrder = 10;    // a fire ball draws over the field it burns through
constexpr float kBlastReach = 1.f;    // the colour ball blasts what lies this close
constexpr float kBlastPause = 0.001f;
constexpr float kLightReach = 0.5f;  // a shot touching a special bubble finds it this close
constexpr size_t kLightLooks = 10;   // only this many of what touches a shot are looked at
constexpr float kLineHalfLength = 10.f;
constexpr float kCloudReach = 1.f;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Animals, markers and the centre bubble: a boost passes and spares them.
bool SparedByBoosts(const GameObject& o) {
  return o.tag == "centerball" || Contains(o.tag, "animal") || Contains(o.tag, "empty");
}

void TakeAFieldColour(GameObject& cloud) {
  if (auto* colour = cloud.GetComponent<ColorBallScript>()) colour->ChangeRandomColor();
}

// The objects of the found colliders, each once, in the order found.
BallList DistinctObjects(const std::vector<Collider*>& found, size_t limit) {
  BallList objects;
  for (size_t i = 0; i < found.size() && i < limit; ++i) {
    GameObject* o = &found[i]->gameObject();
    if (!ListHolds(objects, o)) objects.emplace_back(o);
  }
  return objects;
}

}  // namespace

void ball::SetBoost(BoostType type) {
  GameObject& self = gameObject();
  const size_t look = static_cast<size_t>(type) - 1;
  if (type == BoostType::FiveBallsBoost || look >= boosts.size()) return;
  self.tag = "Ball";
  auto* sprite = self.GetComponent<SpriteRenderer>();
  if (sprite) sprite->sprite = boosts[look];
  const char* effectName = type == BoostType::FireBallBoost ? "Particles/Fireball" : "Particles/Rainbow";
  if (GameObject* effect = scene().InstantiateResource(effectName, self.position(), &self)) {
    effect->SetLocalPosition({0, 0});
    effect->z = self.z - kEffectDepth;
  }
  if (type != BoostType::FireBallBoost) return;
  if (sprite) sprite->sortingOrder = kFireBallOrder;
  if (auto* circle = self.GetComponent<CircleCollider>()) circle->SetEnabled(false);
  fireBall = true;
  if (!ListHolds(fireballArray, &self)) fireballArray.emplace_back(&self);
}

void ball::DestroyAround() {
  GameObject& self = gameObject();
  BallList blast;
  blast.emplace_back(&self);
  if (PhysicsWorld* physics = scene().Service<PhysicsWorld>()) {
    for (Collider* found : physics->OverlapCircleAll(self.position(), kBlastReach, LayerMask(kBallLayer))) {
      GameObject& other = found->gameObject();
      if (SparedByBoosts(other) || ListHolds(blast, &other)) continue;
      blast.emplace_back(&other);
    }
  }
  if (mainscript* controller = mainscript::Instance.get())
    controller->SetComboCount(controller->ComboCount() + 1);
  destroy(blast, kBlastPause);
}

void ball::FindLight(GameObject* activatedBy) {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!activatedBy || !physics) return;
  Ref<GameObject> shot(activatedBy);
  const BallList touching = DistinctObjects(
      physics->OverlapCircleAll(activatedBy->position(), kLightReach, LayerMask(kBallLayer)), kLightLooks);
  for (const Ref<GameObject>& entry : touching) {
    if (CurrentGameState() != GameState::Playing) return;
    GameObject* other = entry.get();
    // An earlier light's blast may have dropped it since the query.
    if (!other || other->layer != kBallLayer) continue;
    if (other->tag == "light") {
      // The shot first, so that the row blast does not drop the shot it is about to burst; a shot that
      // already burst (it popped with its group, or next to an earlier light) is not burst again.
      if (GameObject* s = shot.get())
        if (const ball* record = s->GetComponent<ball>(); record && !record->Destroyed()) DestroySingle(s, 0);
      DestroySingle(other, 0);
    } else if (other->tag == "cloud") {
      TakeAFieldColour(*other);
    }
  }
}

void ball::DestroyLine() {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  mainscript* controller = mainscript::Instance.get();
  if (!physics || !controller) return;
  const Vec2 p = gameObject().position();
  BallList row;
  for (const RaycastHit& hit : physics->LinecastAll(p - Vec2{kLineHalfLength, 0},
                                                    p + Vec2{kLineHalfLength, 0}, LayerMask(kBallLayer))) {
    if (hit.gameObject && !ListHolds(row, hit.gameObject)) row.emplace_back(hit.gameObject);
  }
  controller->SetComboCount(controller->ComboCount() + 1);
  controller->destroy(row);
  controller->StartRoutine(controller->destroyAloneBall());
}

void ball::CheckNearCloud() {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics) return;
  const Vec2 p = gameObject().position();
  const BallList near =
      DistinctObjects(physics->OverlapCircleAll(p, kCloudReach, LayerMask(kBallLayer)), SIZE_MAX);
  for (const Ref<GameObject>& entry : near) {
    GameObject* other = entry.get();
    if (other && other->tag == "cloud" && Distance(other->position(), p) <= kCloudReach)
      TakeAFieldColour(*other);
  }
}

}  // namespace qv
