/*
 * Runs a spider from its summons to its exit. Start takes a colour from the combo, claims a random
 * free perch under "Spiders" and begins the jump; on landing the body turns solid, and bubbles
 * that strike it lead to a score, a recoil and, for colour 2, a bonus bubble. MoveOut ends
 * whatever motion is running and flies the spider off before it is destroyed. The perch is held
 * through parenthood alone, and the routine handles keep the motions from writing the position
 * against each other.
 */
#include "flow/Bug.h"

#include "field/creatorBall.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ball.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr float kJumpHeight = 3;
constexpr float kMinJumpSpeed = 0.4f, kMaxJumpSpeed = 0.6f;
constexpr float kLandingSound = 0.8f;  // the swish plays as the jump passes this point
constexpr float kRecoilSpeed = 25;
constexpr float kRecoilDistance = 0.5f;
constexpr Vec2 kRecoilScale{1.2f, 0.8f};
constexpr float kLeaveRise = 3, kLeaveTop = 10, kLeaveSpeed = 0.6f;
constexpr float kBugSoundWindow = 0.3f;
constexpr int32_t kBugSoundLimit = 5;
constexpr float kBonusAbove = 1;

CircleCollider* BodyOf(GameObject& o) {
  return o.GetComponent<CircleCollider>();
}

}  // namespace

// The rule for five is tested last and wins: combo 3 gives 1, 5 gives 2, 15 gives 2, and 0 or 4
// gives 0.
int32_t Bug::ColorForCombo(int32_t comboCount) {
  int32_t c = 0;
  if (comboCount > 0 && comboCount % 3 == 0) c = 1;
  if (comboCount > 0 && comboCount % 5 == 0) c = 2;
  return c;
}

std::vector<GameObject*> Bug::FreePerches(const GameObject& rack) {
  std::vector<GameObject*> free;
  for (GameObject* perch : rack.children())
    if (perch->children().empty()) free.push_back(perch);
  return free;
}

// Includes spiders still in their jump, since Start parents them to the perch before it begins.
std::vector<Bug*> Bug::SeatedOn(const GameObject& rack) {
  std::vector<Bug*> seated;
  for (const GameObject* perch : rack.children())
    if (!perch->children().empty())
      if (Bug* spider = perch->children().front()->GetComponent<Bug>()) seated.push_back(spider);
  return seated;
}

void Bug::ChangeColor(int32_t i) {
  // Stored even when no texture exists for it, because the score and the bonus depend on the
  // number.
  color = i;
  if (i >= 0 && static_cast<size_t>(i) < textures.size())
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>())
      sprite->sprite = textures[static_cast<size_t>(i)];
}

void Bug::Start() {
  Scene& s = scene();
  spiders = s.Find("Spiders");
  const mainscript* controller = mainscript::Instance.get();
  ChangeColor(ColorForCombo(controller ? controller->ComboCount() : 0));
  std::vector<GameObject*> free = spiders ? FreePerches(*spiders) : std::vector<GameObject*>{};
  if (free.empty()) {
    // Two summons in the same frame can both see the last free perch; the later one has nowhere to sit.
    LogInfo("spider: no free perch; the spider is not summoned");
    s.Destroy(gameObject());
    return;
  }
  GameObject* perch = free[static_cast<size_t>(s.random().Range(0, static_cast<int>(free.size())))];
  // Parenting at once claims the perch, so a spider that starts later does not count it as free.
  // The world position is kept, and the jump begins from there.
  gameObject().SetParent(perch, true);
  // A trigger while jumping, so bubbles do not bounce off it on the way; Jump makes it solid
  // again.
  if (CircleCollider* body = BodyOf(gameObject())) body->SetTrigger(true);
  // The speed is a share of the path per second: 0.4 takes 2.5 s, 0.6 about 1.7 s.
  jump_ = StartRoutine(Jump(s.random().Range(kMinJumpSpeed, kMaxJumpSpeed)));
}

Routine Bug::Jump(float speed) {
  // Positions are local to the perch, so (0, 0) is the seat and the jump follows the perch if it
  // moves.
  const Vec2 from = gameObject().localPosition();
  const AnimationCurve x{{0, from.x}, {1, 0}};
  const AnimationCurve y{{0, from.y}, {0.5f, from.y + kJumpHeight}, {1, 0}};
  const double start = scene().time().time;
  bool swished = false;
  for (;;) {
    const float d = static_cast<float>(scene().time().time - start) * speed;
    gameObject().SetLocalPosition({x.Evaluate(d), y.Evaluate(d)});
    // Once, as it comes down on the perch (a narrow window of d could be stepped over, or hit twice).
    if (!swished && d > kLandingSound) {
      swished = true;
      if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 0));
    }
    if (d >= 1) break;
    co_await NextFrame();
  }
  if (CircleCollider* body = BodyOf(gameObject())) body->SetTrigger(false);
  seated_ = true;
}

void Bug::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || leaving_) return;
  if (collision.gameObject->name.find("ball") == std::string::npos) return;
  Hit(*collision.gameObject);
}

int32_t Bug::Hit(GameObject& bubble) {
  mainscript* controller = mainscript::Instance.get();
  const SoundBase* bank = SoundBase::Instance.get();
  if (controller) {
    // Counts the hits of the last 0.3 s, this one included: the first four sound, and from the
    // fifth on they are silent until earlier ones expire.
    controller->bugSounds += 1;
    // The delayed call holds a Ref, so it does nothing if the controller is gone by then.
    Ref<mainscript> counter(controller);
    controller->Invoke(
        [counter] {
          if (mainscript* c = counter.get()) c->bugSounds -= 1;
        },
        kBugSoundWindow);
    if (controller->bugSounds < kBugSoundLimit && bank) bank->PlayOneShot(bank->bug);
  }
  int32_t points = 0;
  if (auto* record = bubble.GetComponent<ball>()) {
    // Raised before scoring, so a bubble earns more with each hit: at count 2 on a colour 1 spider
    // the points are score * 2 * 2.
    record->SetHitBug1(record->HitBug1() + 1);
    points = score * record->HitBug1() * (color + 1);
    if (controller) controller->PopupScore(points, Vec3(gameObject().position(), gameObject().z));
  }
  const Vec2 away = (gameObject().position() - bubble.position()).Normalized();
  // An unfinished recoil is stopped first, as two would both write position and scale. Coinciding
  // centres give no direction and therefore no recoil.
  if (recoil_) StopRoutine(recoil_);
  recoil_ = away == Vec2{} ? 0 : StartRoutine(Recoil(away));
  // Comes after the scoring, so this hit still counts with factor 3. The change to colour 1 means
  // the bonus drops once.
  if (color == 2) {
    if (bank) bank->PlayOneShot(ClipAt(bank->combo, 5));
    ChangeColor(1);
    DropBonusBubble();
  }
  return points;
}

Routine Bug::Recoil(Vec2 away) {
  const Vec2 seat{0, 0};
  const Vec2 pushed = seat + away * kRecoilDistance;
  for (int leg = 0; leg < 2; ++leg) {
    const double start = scene().time().time;
    const Vec2 fromPos = leg == 0 ? seat : pushed, toPos = leg == 0 ? pushed : seat;
    const Vec2 fromScale = leg == 0 ? Vec2{1, 1} : kRecoilScale,
               toScale = leg == 0 ? kRecoilScale : Vec2{1, 1};
    for (float d = 0; d < 1;) {
      // Each leg, out and back, lasts 1 / 25 = 0.04 s. The cap at 1 makes it end exactly on its
      // target, however long the frame.
      d = std::min(static_cast<float>(scene().time().time - start) * kRecoilSpeed, 1.f);
      gameObject().SetLocalPosition(Lerp(fromPos, toPos, d));
      gameObject().SetLocalScale(Lerp(fromScale, toScale, d));
      if (d < 1) co_await NextFrame();
    }
  }
  // Cleared so that a later Hit or MoveOut does not stop a routine that has already ended.
  recoil_ = 0;
}

void Bug::DropBonusBubble() {
  creatorBall* builder = creatorBall::Instance.get();
  if (!builder || LevelData::colorsDict.empty()) return;
  const int pick = scene().random().Range(0, static_cast<int>(LevelData::colorsDict.size()));
  auto it = LevelData::colorsDict.find(pick);
  if (it == LevelData::colorsDict.end()) return;
  const Vec2 at = gameObject().position() + Vec2{0, kBonusAbove};
  // Made as a bubble of a lower row, so it is not a target of a Vertical level.
  if (GameObject* bonus = builder->createBall(Vec3(at, gameObject().z), it->second, false, 1))
    if (auto* record = bonus->GetComponent<ball>()) record->StartFall();
}

void Bug::MoveOut() {
  if (leaving_) return;
  leaving_ = true;
  seated_ = false;
  // Both routines write local positions meant for the perch, so they must stop before the spider
  // is detached.
  if (jump_) StopRoutine(jump_);
  if (recoil_) StopRoutine(recoil_);
  jump_ = recoil_ = 0;
  // Detaching frees the perch right away, while the spider is still flying out.
  gameObject().SetParent(nullptr, true);
  // A recoil stopped midway leaves the spider squashed; this restores its shape.
  gameObject().SetLocalScale({1, 1});
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->bugDissapier);
  StartRoutine(FlyOut());
}

Routine Bug::FlyOut() {
  const Vec2 from = gameObject().position();
  // Rises 3 units in the first half and heads for world height 10 in the second; at speed 0.6 the
  // flight takes about 1.7 s.
  const AnimationCurve y{{0, from.y}, {0.5f, from.y + kLeaveRise}, {1, kLeaveTop}};
  const double start = scene().time().time;
  for (;;) {
    const float d = static_cast<float>(scene().time().time - start) * kLeaveSpeed;
    gameObject().SetPosition({from.x, y.Evaluate(d)});
    if (d >= 1) break;
    co_await NextFrame();
  }
  scene().Destroy(gameObject());
}

}  // namespace qv
