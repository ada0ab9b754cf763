/*
 * Instantiates butterflies from a template and sets each one's flight direction before handing it
 * to the caller.
 */
#include "flow/creatorButterFly.h"

#include "flow/butterfly.h"

namespace qv {

void creatorButterFly::Start() {
  thePrefab = butterFly_hd;
}

GameObject* creatorButterFly::createButterFly(int32_t revertButterFly) {
  // An empty thePrefab, as before Start has run, falls back to butterFly_hd.
  const Template& made = thePrefab ? thePrefab : butterFly_hd;
  if (!made) return nullptr;
  GameObject* fly = scene().Instantiate(made, templatePosition);
  if (!fly) return nullptr;
  fly->SetLocalRotation(gameObject().rotation());
  if (auto* record = fly->GetComponent<butterfly>()) record->revertButterFly = revertButterFly;
  return fly;
}

}  // namespace qv
