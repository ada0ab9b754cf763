/*
 * Carries an object to the HUD counter on two time curves, then destroys it. SendToCounter
 * detaches the object and switches off its body and colliders before calling Begin, which fixes
 * the curves and the clock from the current position. Update does nothing until Begin has run.
 */
#include "flow/CounterFlight.h"

#include "platform/physics.h"

namespace qv {
namespace {
constexpr float kDip = 1, kDipTime = 0.2f, kArriveTime = 0.5f;
}  // namespace

void CounterFlight::Begin() {
  const Vec2 from = gameObject().position();
  x_ = AnimationCurve{{0, from.x}, {kArriveTime, kTargetX}};
  y_ = AnimationCurve{{0, from.y}, {kDipTime, from.y - kDip}, {kArriveTime, kTargetY}};
  startTime_ = scene().time().time;
  begun_ = true;
}

void CounterFlight::Update() {
  if (!begun_) return;
  const float d = static_cast<float>(scene().time().time - startTime_);
  gameObject().SetPosition({x_.Evaluate(d), y_.Evaluate(d)});
  gameObject().z = 0;
  gameObject().SetLocalRotation(gameObject().localRotation() + kTurnPerFrame);
  if (d >= kDuration) {
    begun_ = false;
    scene().Destroy(gameObject());
  }
}

void SendToCounter(GameObject& object) {
  // The centre leaves the field and the physics: it only flies now.
  object.SetParent(nullptr, true);
  if (auto* body = object.GetComponent<Rigidbody>()) body->SetEnabled(false);
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->SetEnabled(false);
  auto* flight = object.GetComponent<CounterFlight>();
  // An object sent a second time reuses its flight component, and Begin restarts the curves and
  // the clock from wherever it is now.
  if (!flight) flight = &object.AddComponent<CounterFlight>();
  flight->Begin();
}

}  // namespace qv
