// Colour groups and bursts of the bubble record: the group search and its decision, the group burst, the
// single and silent bursts, the swell-and-burst animation every popped bubble plays, and the pop sounds.
#include <algorithm>
#include <memory>
#include <string>

#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "matching/BubbleExplosion.h"
#include "matching/colour_group.h"
#include "matching/group_burst.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr float kFirstRing = 0.9f;           // bubbles this close to the shot start the flood
constexpr float kGroupBurstWait = 0.00001f;  // lasts until the next frame
constexpr float kSwellTime = 0.1f;
constexpr float kSwellScale = 1.2f;
constexpr float kRemoveAfter = 1.f;   // a popped bubble goes this long after its burst effect
constexpr float kEffectDepth = 20.f;  // the burst effect sits this much nearer the camera
constexpr int kSinglePoints = 20;
constexpr int kPopSounds = 8;
constexpr float kPopSoundGap = 0.05f;
constexpr float kChangeColourRadius = 0.5f;

bool StartsWithBall(const GameObject& o) {
  return o.name.rfind("ball", 0) == 0;
}

// Bubbles named with "Rainbow" on the layer "Ball" count as the colour of the shot being processed.
void ColourRainbows(Scene& scene, const std::string& tag) {
  scene.ForEachActiveObject([&](GameObject& o) {
    if (o.layer == kBallLayer && o.name.find("Rainbow") != std::string::npos) o.tag = tag;
  });
}

// A picture of the bubble as its own child, so that the swell shows while the bubble's own sprite is already
// off (a popped bubble is marked burst at once). It goes when the burst effect comes.
GameObject* MakeSwellPicture(GameObject& bubble) {
  const auto* sprite = bubble.GetComponent<SpriteRenderer>();
  if (!sprite || sprite->sprite.empty()) return nullptr;
  GameObject& picture = bubble.scene().CreateObject("Swell", &bubble);
  auto& copy = picture.AddComponent<SpriteRenderer>(sprite->sprite);
  copy.sortingLayer = sprite->sortingLayer;
  copy.sortingOrder = sprite->sortingOrder;
  copy.color = sprite->color;
  copy.drawSize = sprite->drawSize;
  return &picture;
}

}  // namespace

// ---- group search and decision ----

void ball::checkNearestColor() {
  Scene& s = scene();
  GameObject& shot = gameObject();
  ColourRainbows(s, shot.tag);

  auto list = std::make_shared<BallList>();
  list->emplace_back(&shot);
  ColourGroup group(*list, s.Service<PhysicsWorld>());
  const Vec2 at = shot.position();
  // The first ring takes only bubbles that rest in the field: the launcher's waiting bubble and bubbles that
  // have already popped or fall share the colour tag but are no part of a group.
  for (GameObject* other : s.FindGameObjectsWithTag(shot.tag)) {
    if (other->layer != kBallLayer) continue;
    const float d = Distance(other->position(), at);
    if (d > 0 && d <= kFirstRing) {
      group.Append(*other);
      group.Flood(*other, 0);
    }
  }
  mainscript* controller = mainscript::Instance.get();
  if (controller) controller->countOfPreparedToDestroy = static_cast<int32_t>(list->size());

  if (list->size() > 2) {
    if (controller) controller->SetComboCount(controller->ComboCount() + 1);
    StartGroupBurst(*this, list, kGroupBurstWait);
    if (controller) controller->CheckFreeChicken();
    StartRoutine(SoundDiffrent());
  }
  // A boosted shot (tagged "Ball") has no colour group: its own blast or burn has already popped what it
  // popped, so it is no miss and keeps the combo its blast raised.
  if (list->size() <= 2 && controller && shot.tag != "Ball") {
    controller->bounceCounter += 1;
    controller->SetComboCount(0);
  }
  list->clear();
  if (controller) controller->dropingDown = false;
  FindLight(&shot);
}

void ball::checkNextNearestColor(BallList& b, int counter) {
  ColourGroup group(b, scene().Service<PhysicsWorld>());
  group.Flood(gameObject(), counter);
}

void bouncer::checkNextNearestColor(BallList& b, int counter) {
  ColourGroup group(b, scene().Service<PhysicsWorld>());
  group.Flood(gameObject(), counter);
}

// ---- bursts ----

Routine ball::DestroyCor(BallList b, float speed) {
  co_await GroupBurst(Ref<GameObject>(gameObject()), std::make_shared<const BallList>(std::move(b)), speed);
}

void ball::destroy(BallList b, float speed) {
  StartGroupBurst(*this, std::make_shared<const BallList>(std::move(b)), speed);
}

void ball::DestroySingle(GameObject* obj, float /*speed: not used*/) {
  mainscript* controller = mainscript::Instance.get();
  if (controller) controller->bounceCounter = 0;
  if (obj) {
    if (StartsWithBall(*obj)) obj->layer = kPoppedLayer;
    ball* record = obj->GetComponent<ball>();
    if (record) record->growUp();
    if (obj->tag == "light") {
      if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->spark);
      if (record) record->DestroyLine();
    }
    if (record) record->SetDestroyed(true);
  }
  if (controller) controller->PopupScore(kSinglePoints, Vec3(gameObject().position(), gameObject().z));
}

void ball::destroy(GameObject* obj) {
  if (!obj) return;
  if (StartsWithBall(*obj)) obj->layer = kPoppedLayer;
  if (mainscript* controller = mainscript::Instance.get()) controller->bounceCounter = 0;
  if (ball* record = obj->GetComponent<ball>()) {
    record->destroyed = true;  // the mark alone: the colliders stay as they are
    record->growUp();
  }
}

void ball::destroy() {
  const int n = scene().random().Range(2, 10);
  Ref<ball> self(this);
  Invoke(
      [self] {
        if (ball* b = self.get()) b->growUpDelayed();
      },
      1.f / static_cast<float>(n));
  destroy(&gameObject());
}

void ball::growUp() {
  StartRoutine(explode());
}

void ball::growUpDelayed() {
  StartRoutine(explode());
}

Routine ball::explode() {
  Scene& s = scene();
  GameObject& self = gameObject();
  const double start = s.time().time;
  const double end = start + kSwellTime;
  const Vec2 startScale = self.localScale();
  const Vec2 swollen = startScale * kSwellScale;
  if (auto* circle = self.GetComponent<CircleCollider>()) circle->SetEnabled(false);
  if (auto* box = self.GetComponent<BoxCollider>()) box->SetEnabled(false);
  Ref<GameObject> picture(MakeSwellPicture(self));
  while (!isPaused && s.time().time < end) {
    const float t = static_cast<float>((s.time().time - start) * 10.0);
    self.SetLocalScale(Lerp(startScale, swollen, std::min(t, 1.f)));
    co_await NextFrame();
  }
  s.Destroy(picture.get());
  if (picture) picture->SetActive(false);

  GameObject* cell = mesh.get();
  if (GameObject* effect = s.InstantiateResource("Particles/BubbleExplosion", self.position())) {
    effect->z = self.z - kEffectDepth;
    if (auto* burst = effect->GetComponent<BubbleExplosion>())
      burst->tint = BubbleExplosion::TintForTag(self.tag);
    if (cell) {
      const Vec2 worldScale = effect->lossyScale();
      effect->SetParent(cell, true);
      const Vec2 cellScale = cell->lossyScale();
      if (cellScale.x != 0 && cellScale.y != 0)
        effect->SetLocalScale({worldScale.x / cellScale.x, worldScale.y / cellScale.y});
    }
  }
  CheckNearCloud();
  if (LevelData::mode == ModeGame::Vertical && isTarget)
    s.InstantiateResource("Prefabs/TargetStar", self.position());
  s.Destroy(self, kRemoveAfter);
}

Routine ball::SoundDiffrent() {
  for (int i = 0; i < kPopSounds; ++i) {
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->pops);
    co_await Seconds(kPopSoundGap);
  }
}

void ball::ShowFirework() {
  ++fireworks;
  if (fireworks <= 2)
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->hit);
}

void ball::changeNearestColor() {
  Scene& s = scene();
  PhysicsWorld* physics = s.Service<PhysicsWorld>();
  creatorBall* builder = creatorBall::Instance.get();
  if (!physics || !builder) return;
  for (Collider* found :
       physics->OverlapCircleAll(gameObject().position(), kChangeColourRadius, LayerMask(kBallLayer))) {
    GameObject& old = found->gameObject();
    if (old.pendingRemoval()) continue;  // both colliders of one bubble can be found
    builder->createBall(Vec3(old.position(), old.z), BallColor::random, false, 1);
    s.Destroy(old);
  }
}

}  // namespace qv
