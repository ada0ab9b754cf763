#pragma once
// `AdsEvents`: the ad placement controller. It survives scene loads and is told of every game-state change
// (`CheckAdsEvents`), walking the ad-events table of `LevelEditorBase`; neither the table nor its other
// operations show anything in this game (the ad moments call the ad controller themselves).
#include "flow/GameState.h"
#include "platform/scene.h"

namespace qv {

// The reward kinds a rewarded video could pay; only free gems have a behaviour (the free-gems step).
enum class RewardedAdsType : int32_t { GetLifes = 0, GetGems = 1, GetGoOn = 2 };

class AdsEvents : public Component {
 public:
  static Ref<AdsEvents> THIS;                                 // the placement controller of this run
  RewardedAdsType currentReward = RewardedAdsType::GetLifes;  // nothing sets it

  // The run's placement controller, made on the persistent "DDOL" object when there is none.
  static AdsEvents& Ensure(Scene& scene);

  // Every game-state change. The rows of the ad-events table carry no behaviour, so nothing happens.
  void CheckAdsEvents(GameState state);
  // Operations of the placement controller that show nothing in this game.
  void ShowRewardedAds() {}
  void ShowVideo() {}
  void ShowAds() {}
  void ShowAdByType() {}
  bool IsRewardedReady() const { return false; }

  // When first active: becomes THIS and survives scene loads.
  void Awake() override;
  // When its object is removed: THIS is cleared if it names this controller.
  void OnDestroy() override;
};

}  // namespace qv
