/*
 * Keeps one component on the persistent "DDOL" object, reachable through `THIS` from `Awake` until
 * `OnDestroy`, and does nothing with the game states it is told of.
 */
#include "engagement/AdsEvents.h"

namespace qv {

Ref<AdsEvents> AdsEvents::THIS;

AdsEvents& AdsEvents::Ensure(Scene& scene) {
  if (AdsEvents* existing = THIS.get()) return *existing;
  GameObject* holder = scene.Find("DDOL");
  if (!holder) holder = &scene.CreateObject("DDOL");
  return holder->AddComponent<AdsEvents>();
}

void AdsEvents::CheckAdsEvents(GameState) {}

void AdsEvents::Awake() {
  THIS = this;
  scene().DontDestroyOnLoad(gameObject());
}

void AdsEvents::OnDestroy() {
  if (THIS.get() == this) THIS = nullptr;
}

}  // namespace qv
