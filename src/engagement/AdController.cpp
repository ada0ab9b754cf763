#include "engagement/AdController.h"

#include "platform/log.h"

namespace qv {

Ref<AdController> AdController::instance;

AdController& AdController::Ensure(Scene& scene) {
  if (AdController* existing = instance.get()) return *existing;
  return scene.CreateObject("AdController").AddComponent<AdController>();
}

void AdController::ShowInterstitial() {
  ++interstitialRequests;
}

void AdController::ShowRewardBasedVideo() {
  LogInfo("===== reward");
  ++rewardedRequests;
}

void AdController::Awake() {
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void RequestInterstitial(Scene& scene) {
  AdController::Ensure(scene).ShowInterstitial();
}

void RequestRewardedVideo(Scene& scene) {
  AdController::Ensure(scene).ShowRewardBasedVideo();
}

}  // namespace qv
