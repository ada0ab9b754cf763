#pragma once
// `AdController`: the one way the game asks for ads. It sits on the persistent "DDOL" object that outlives
// scene loads; every menu that shows an interstitial or offers a rewarded video calls it through `instance`.
// It talks to the platform's ads service (on the desktop, the house cards of platform/house_ads.h): one
// interstitial at a time, loaded again after each close, and the service's rewarded video, loaded again after
// each close and whenever a show finds it not ready. Every service event is logged; a rewarded payout runs
// the free-gems step.
//
// Two rules of our own keep ads out of the player's way: nothing shows while a shot flies or a win sequence
// runs (the show waits until both are over), and with the player's "AdsOff" setting interstitials are skipped
// and a rewarded request pays at once, so nothing an ad pays for is out of reach.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/scene.h"

namespace qv {

class AdController : public Component {
 public:
  static Ref<AdController> instance;  // the controller of this run, set when it wakes

  // The identifiers handed to the ads service (settings, trimmed of surrounding blanks before use).
  std::string appId = "quorvex-house";
  std::string androidInterstitial = "house-interstitial";
  std::string androidBanner = "house-banner";
  std::string iosInterstitial, iosBanner;
  std::string rewardedVideo = "house-rewarded";

  int32_t interstitialRequests = 0;  // ShowInterstitial calls so far
  int32_t rewardedRequests = 0;      // ShowRewardBasedVideo calls so far

  // What a rewarded request reports as paid while ads are off.
  static constexpr double kAdsOffRewardAmount = 1;
  static constexpr const char* kAdsOffRewardType = "reward";

  // The run's controller, made on the persistent "DDOL" object when there is none yet.
  static AdController& Ensure(Scene& scene);

  // A new interstitial for the interstitial identifier, with its handlers, loading.
  void RequestInterstitial();
  // Takes the service's rewarded video and subscribes the rewarded handlers.
  void InitRewardedVideo();
  // Loads the rewarded video for the rewarded identifier.
  void RequestRewardBasedVideo();
  AdRequest CreateAdRequest() const { return {}; }
  // Shows the loaded interstitial, or starts loading one when none is ready.
  void ShowInterstitial();
  // Shows the rewarded video when it is ready, or starts loading one.
  void ShowRewardBasedVideo();
  // The banner at the bottom, made and loaded on the first show; nothing in the game shows it.
  void RequestBanner();
  void ShowBanner();
  void HideBanner();

  // Whether an ad is on the screen now: "interstitial", "rewarded" or "".
  std::string showing() const;
  // True while the player's "AdsOff" setting is on.
  bool adsOff() const;

  // When first active: becomes `instance`, survives scene loads, starts the ads service.
  void Awake() override;
  // Once: the first interstitial and rewarded video start loading.
  void Start() override;
  // Every frame: a show that waited for a shot or a win sequence goes ahead once both are over.
  void Update() override;
  // When its object is removed: `instance` is cleared if it names this controller.
  void OnDestroy() override;

  // The service's events, each logged; public so the sim and tests name what they wait for.
  void OnInterstitialEvent(const AdEvent& event);
  void OnRewardedEvent(const AdEvent& event);
  void OnBannerEvent(const AdEvent& event);

 private:
  AdsService* service() const;
  bool AdsMustWait() const;
  void PayOut(double amount, const std::string& type);

  std::unique_ptr<InterstitialAd> interstitial_;
  RewardBasedVideoAd* rewarded_ = nullptr;
  std::unique_ptr<BannerView> banner_;
  bool interstitialWaits_ = false;  // a show asked for while an ad had to wait
  bool rewardedWaits_ = false;
};

// Asks the run's ad controller (made when there is none) for an interstitial / a rewarded video.
void RequestInterstitial(Scene& scene);
void RequestRewardedVideo(Scene& scene);

// The text without blanks, tabs or line ends around it.
std::string TrimmedIdentifier(std::string_view text);

}  // namespace qv
