#pragma once
// `AdController`: the one way the game asks for ads. It sits on the persistent object that outlives scene
// loads; every menu that shows an interstitial or offers a rewarded video calls it through `instance`. The
// requests are counted so the player-facing flows can be checked without an ads service.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class AdController : public Component {
 public:
  static Ref<AdController> instance;  // the controller of this run, set when it wakes

  int32_t interstitialRequests = 0;  // ShowInterstitial calls so far
  int32_t rewardedRequests = 0;      // ShowRewardBasedVideo calls so far

  // The run's controller, made on a persistent object when there is none yet.
  static AdController& Ensure(Scene& scene);
  // Shows the loaded interstitial, or starts loading one when none is ready.
  void ShowInterstitial();
  // Shows the rewarded video when it is ready, or starts loading one.
  void ShowRewardBasedVideo();

  // When first active: becomes `instance` and survives scene loads.
  void Awake() override;
  // When its object is removed: `instance` is cleared if it names this controller.
  void OnDestroy() override;
};

// Asks the run's ad controller, if any, for an interstitial / a rewarded video.
void RequestInterstitial(Scene& scene);
void RequestRewardedVideo(Scene& scene);

}  // namespace qv
