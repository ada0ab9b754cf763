#include "flow/FreedAnimal.h"

#include <algorithm>
#include <cmath>

#include "flow/mainscript.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace qv {

void CatchFreedAnimal(GameObject& animal) {
  // A falling animal may bounce on the pots; counting it twice would carry the count past the number of
  // animals, and an Animals level is won only when the two are equal.
  if (animal.tag != "centerball" || animal.GetComponent<FreedAnimal>()) return;
  if (mainscript* controller = mainscript::Instance.get())
    controller->SetTargetCounter1(controller->TargetCounter1() + 1);
  if (auto* body = animal.GetComponent<Rigidbody>()) {
    body->SetVelocity({0, 0});
    body->SetKinematic(true);
  }
  if (auto* circle = animal.GetComponent<CircleCollider>()) circle->SetEnabled(false);
  auto& caught = animal.AddComponent<FreedAnimal>();
  caught.startTime_ = animal.scene().time().time;
  caught.startScale_ = animal.localScale();
  animal.scene().Destroy(animal, FreedAnimal::kRemoveAfter);
}

void FreedAnimal::Update() {
  const float t = std::min(static_cast<float>(scene().time().time - startTime_) / kAnimationTime, 1.f);
  // A happy hop: it swells to 1.4 and back while turning once, then fades out.
  const float swell = 1 + 0.4f * std::sin(t * 3.14159265f);
  gameObject().SetLocalScale(startScale_ * swell);
  gameObject().SetLocalRotation(360.f * t);
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color.a = 1.f - t * t;
}

}  // namespace qv
