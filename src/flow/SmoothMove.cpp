/*
 * Counts a target star and, during play, flies it to the HUD counter. Start adds the star to the
 * count in either case, but builds the curves and sets flying_ only in the Playing state; Update
 * returns at once while flying_ is false.
 */
#include "flow/SmoothMove.h"

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/render.h"

namespace qv {
namespace {

constexpr float kDip = 4;  // the star first drops this far, then rises to the counter
constexpr float kDipTime = 0.2f, kArriveTime = 0.5f;
constexpr float kMinSpeed = 0.4f, kMaxSpeed = 0.6f;

}  // namespace

void SmoothMove::Start() {
  Scene& s = scene();
  if (GameObject* field = s.Find("-Meshes")) gameObject().SetParent(field, true);
  mainscript* controller = mainscript::Instance.get();
  if (CurrentGameState() != GameState::Playing) {
    if (controller) controller->SetTargetCounter1(controller->TargetCounter1() + 1);
    return;
  }
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sortingLayer = "UI layer";
  if (controller) controller->SetTargetCounter1(controller->TargetCounter1() + 1);
  const Vec2 from = gameObject().position();
  x_ = AnimationCurve{{0, from.x}, {kArriveTime, targetPos.x}};
  y_ = AnimationCurve{{0, from.y}, {kDipTime, from.y - kDip}, {kArriveTime, targetPos.y}};
  // The factor scales the curves' time: the star reaches the counter, at 0.5 on the curves, after
  // about 0.83 to 1.25 seconds, and is removed, at 1, after about 1.67 to 2.5.
  speed_ = s.random().Range(kMinSpeed, kMaxSpeed);
  startTime_ = s.time().time;
  flying_ = true;
}

void SmoothMove::Update() {
  if (!flying_) return;
  const float d = static_cast<float>(scene().time().time - startTime_) * speed_;
  gameObject().SetPosition({x_.Evaluate(d), y_.Evaluate(d)});
  gameObject().z = 0;
  if (d >= 1) {
    flying_ = false;
    scene().Destroy(gameObject());
  }
}

}  // namespace qv
