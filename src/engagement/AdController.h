#pragma once
// `AdController`: the one way the game asks for ads. It sits on the persistent "DDOL" object that outlives
// scene loads; every menu that shows an interstitial or offers a rewarded video calls it through `instance`.
// It talks to the platform's ads service (on the desktop, the house cards of platform/house_ads.h): one
// interstitial at a time, loaded again after each close, and the service's rewarded video, loaded again after
// each close and whenever a show finds it not ready. Every service event is logged.
//
// The reward belongs to the request that asked for it: a rewarded request carries what it pays, which runs
// once when its video runs to the end; closed early, failed or not ready, the request is dropped and pays
// nothing, then or later.
//
// Rules of our own keep ads out of the player's way:
//   - nothing shows while a shot flies or a win sequence runs (the show waits until both are over);
//   - the frequency cap stands in front of every interstitial (each request is still counted and logged,
//     and judged at the end of the frame, once the press that asked has done all it does): no card until the
//     player has completed level 10, at most one in any 5 minutes of wall-clock time, none within 60 s after
//     the player spent gems (every purchase is paid in gems) or finished a rewarded card, and none between a
//     level's Play and its first shot. The numbers are settings (engagement_settings.h); the times are
//     kept in the store, so a restart does not start them afresh;
//   - the player's "AdsOff" setting skips interstitials; a rewarded video still runs to pay.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engagement/engagement_settings.h"
#include "platform/ads.h"
#include "platform/scene.h"

namespace qv {

class mainscript;
struct ProfileKey;

// A rewarded video asked for, with what it pays: `payOut` runs once when the video runs to its end,
// `dropped` once when it ends any other way (closed early, failed, or no video was ready). Either may be
// empty.
struct RewardedRequest {
  std::function<void()> payOut;
  std::function<void()> dropped;
};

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
  int32_t shown = 0;                 // cards that opened on the screen, interstitial and rewarded
  InterstitialCap cap;               // from the settings when the controller wakes

  // The run's controller, made on the persistent "DDOL" object when there is none yet.
  static AdController& Ensure(Scene& scene);

  // A new interstitial for the interstitial identifier, with its handlers, loading.
  void RequestInterstitial();
  // Takes the service's rewarded video and subscribes the rewarded handlers.
  void InitRewardedVideo();
  // Loads the rewarded video for the rewarded identifier.
  void RequestRewardBasedVideo();
  AdRequest CreateAdRequest() const { return {}; }
  // Asks for an interstitial: at the end of the frame the cap decides; a card it lets through shows when
  // loaded (one starts loading when none is ready).
  void ShowInterstitial();
  // Shows the rewarded video when it is ready (or right after the card on show); when it is not, a load
  // starts and the request is dropped. False when the request was dropped at once.
  bool ShowRewardBasedVideo(RewardedRequest request = {});
  // The level-start menu's Play: no interstitial from now until the level's first shot has left.
  void HoldUntilFirstShot();
  // Why the cap keeps an interstitial from showing now; nothing when it may show.
  std::optional<std::string> CapRefusal() const;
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
  // Every frame, after the frame's presses: notes gems spent and first shots, then a show that was asked
  // for (or waited for a shot or a win sequence) goes ahead, or the cap drops it.
  void LateUpdate() override;
  // When its object is removed: `instance` is cleared if it names this controller.
  void OnDestroy() override;

  // The service's events, each logged; public so the sim and tests name what they wait for.
  void OnInterstitialEvent(const AdEvent& event);
  void OnRewardedEvent(const AdEvent& event);
  void OnBannerEvent(const AdEvent& event);

 private:
  AdsService* service() const;
  bool AdsMustWait() const;
  double Now() const;
  bool FirstLevelsDone() const;
  void NoteWhatThePlayerDid();
  void ShowWaitingInterstitial();
  void OpenRewarded(RewardedRequest request);
  void PayOut(double amount, const std::string& type);
  // The cap's times outlive the run: they are stored as they change and read when the controller wakes.
  void Remember(std::optional<double>& at, const ProfileKey& key, double now);
  void RecallStoredTimes();
  void DropRewardedRequest();

  std::unique_ptr<InterstitialAd> interstitial_;
  RewardBasedVideoAd* rewarded_ = nullptr;
  std::unique_ptr<BannerView> banner_;
  bool interstitialWaits_ = false;  // asked for this frame, or waiting for a shot or a win sequence
  std::optional<RewardedRequest> rewardedWaits_;  // asked for while an ad had to wait
  std::optional<RewardedRequest> onShow_;         // the request whose rewarded card is on the screen

  // What the cap remembers, in wall-clock seconds (a clock set back counts as "just now"), also across runs.
  std::optional<double> lastInterstitialAt_;  // the last interstitial card opened
  std::optional<double> quietFrom_;           // gems last spent or a rewarded card last finished
  int32_t gemsSeen_ = -1;                     // the gem balance at the last look (-1: none yet)
  bool levelStartPressed_ = false;            // Play was pressed and its level has not begun yet
  uint64_t levelStartFrame_ = 0;              // the frame of that press
  Ref<mainscript> levelSeen_;                 // the level in play at the last look
  bool levelBeganAfterFirstLevels_ = false;   // the progress when that level began
  bool levelShotLeft_ = false;                // its first shot has left
};

// Asks the run's ad controller (made when there is none) for an interstitial / a rewarded video.
void RequestInterstitial(Scene& scene);
bool RequestRewardedVideo(Scene& scene, RewardedRequest request = {});
// The level-start menu's Play, told to the run's ad controller.
void HoldAdsUntilFirstShot(Scene& scene);

// The text without blanks, tabs or line ends around it.
std::string TrimmedIdentifier(std::string_view text);

}  // namespace qv
