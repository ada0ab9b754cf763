/*
 * Keeps one controller alive across scenes, which loads ads from the ads service and decides when
 * each may show. A show request is counted first, then skipped when ads are off, held back while a
 * shot or win sequence runs, or passed to the loaded ad; Update replays held requests once the way
 * is clear. Events come back through callbacks, which log them, load the next ad after a close and
 * pay out rewards. Awake reads the ad identifiers that the requests in Start need.
 */
#include "engagement/AdController.h"

#include <cmath>
#include <sstream>

#include "engagement/engagement_settings.h"
#include "engagement/free_gems.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "profile/ProfileKeys.h"
#include "ui/CanvasMenus.h"

namespace qv {

// Set in Awake and cleared in OnDestroy; Ensure looks here before it adds a controller.
Ref<AdController> AdController::instance;

namespace {

constexpr const char* kHolderName = "DDOL";

// The stream's default format drops needless zeros, so 10.0 is logged as "10".
std::string AmountText(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// Cuts blanks from both ends only: in "  ab " first is 2 and last is 3, so two characters are
// kept. Text of blanks alone gives an empty string.
std::string TrimmedIdentifier(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

AdController& AdController::Ensure(Scene& scene) {
  if (AdController* existing = instance.get()) return *existing;
  // An object that already bears the holder's name is reused, so no second one is made for the
  // controller.
  GameObject* holder = scene.Find(kHolderName);
  if (!holder) holder = &scene.CreateObject(kHolderName);
  return holder->AddComponent<AdController>();
}

AdsService* AdController::service() const {
  return scene().Service<AdsService>();
}

bool AdController::adsOff() const {
  const Prefs* prefs = scene().Service<Prefs>();
  // Without a Prefs service ads stay on, and only a stored 1 turns them off.
  return prefs && ReadInt(*prefs, keys::AdsOff) == 1;
}

std::string AdController::showing() const {
  const AdsService* ads = service();
  return ads ? std::string(ads->showing()) : std::string();
}

// A shot in flight, or a win sequence that has not reached its result screen yet.
bool AdController::AdsMustWait() const {
  const mainscript* controller = mainscript::Instance.get();
  if (controller && controller->newBall2) return true;
  const GamePlay* holder = GamePlay::Instance.get();
  return holder && holder->winStarted && !MenuShown(scene(), "MenuComplete");
}

// ---- requests ----

void AdController::RequestInterstitial() {
  AdsService* ads = service();
  if (!ads) return;
  interstitial_ = ads->CreateInterstitial(TrimmedIdentifier(androidInterstitial));
  Ref<AdController> self(this);
  // The handler is set before Load so that no event of the load is missed. It holds a Ref and
  // checks it on each event, because an event may arrive after the controller is gone.
  interstitial_->onEvent = [self](const AdEvent& event) {
    if (AdController* controller = self.get()) controller->OnInterstitialEvent(event);
  };
  interstitial_->Load(CreateAdRequest());
}

void AdController::InitRewardedVideo() {
  AdsService* ads = service();
  if (!ads) return;
  // This ad belongs to the service and is only borrowed here, while the interstitial and the
  // banner are created for this controller.
  rewarded_ = &ads->RewardBasedVideo();
  Ref<AdController> self(this);
  rewarded_->onEvent = [self](const AdEvent& event) {
    if (AdController* controller = self.get()) controller->OnRewardedEvent(event);
  };
}

void AdController::RequestRewardBasedVideo() {
  // Does nothing until InitRewardedVideo has fetched the ad.
  if (rewarded_) rewarded_->Load(CreateAdRequest(), TrimmedIdentifier(rewardedVideo));
}

void AdController::RequestBanner() {
  AdsService* ads = service();
  if (!ads) return;
  banner_ = ads->CreateBanner(TrimmedIdentifier(androidBanner));
  Ref<AdController> self(this);
  banner_->onEvent = [self](const AdEvent& event) {
    if (AdController* controller = self.get()) controller->OnBannerEvent(event);
  };
  banner_->Load(CreateAdRequest());
}

void AdController::ShowBanner() {
  if (!banner_) RequestBanner();
  // Tested again because RequestBanner leaves banner_ empty when there is no ads service.
  if (banner_) banner_->Show();
}

void AdController::HideBanner() {
  if (banner_) banner_->Hide();
}

// ---- shows ----

void AdController::ShowInterstitial() {
  // Counted before any early return, so skipped and waiting requests are included.
  ++interstitialRequests;
  if (adsOff()) {
    LogDebug("ads are off: the interstitial is skipped");
    return;
  }
  // Such a request is dropped, whereas a rewarded one is kept for later.
  if (!showing().empty()) return;  // one ad at a time: the player is looking at one already
  if (AdsMustWait()) {
    // A flag, not a queue: several requests made during one wait end in a single show.
    interstitialWaits_ = true;
    return;
  }
  if (interstitial_ && interstitial_->IsLoaded())
    interstitial_->Show();
  else if (interstitial_)
    interstitial_->Load(CreateAdRequest());
}

void AdController::ShowRewardBasedVideo() {
  LogDebug("===== reward");
  ++rewardedRequests;
  if (adsOff()) {
    // Nothing to watch: the request pays as a finished video would.
    PayOut(kAdsOffRewardAmount, kAdsOffRewardType);
    return;
  }
  if (AdsMustWait() || !showing().empty()) {
    rewardedWaits_ = true;  // asked for from under an interstitial: it follows when that one closes
    return;
  }
  if (rewarded_ && rewarded_->IsLoaded()) {
    rewarded_->Show();
    return;
  }
  // Only starts a load; this request neither shows a video nor pays.
  RequestRewardBasedVideo();
  LogDebug("Reward based video ad is not ready yet");
}

// ---- lifecycle ----

void AdController::Awake() {
  instance = this;
  // The controller and its loaded ads must outlive a change of scene.
  scene().DontDestroyOnLoad(gameObject());
  const EngagementSettings settings = LoadEngagementSettings(scene());
  appId = settings.appId;
  androidInterstitial = settings.androidInterstitial;
  androidBanner = settings.androidBanner;
  rewardedVideo = settings.rewardedVideo;
  if (AdsService* ads = service()) ads->Initialize(TrimmedIdentifier(appId));
}

void AdController::Start() {
  RequestInterstitial();
  // Must come before the request below, which needs the rewarded ad fetched here and its handler
  // in place.
  InitRewardedVideo();
  RequestRewardBasedVideo();
}

void AdController::Update() {
  if ((!interstitialWaits_ && !rewardedWaits_) || AdsMustWait() || !showing().empty()) return;
  // Both flags are copied and cleared before the shows, because a show may set its flag again. If
  // the interstitial opens, the rewarded request finds an ad showing, goes back to waiting and
  // follows in a later Update.
  const bool interstitial = interstitialWaits_, rewarded = rewardedWaits_;
  interstitialWaits_ = rewardedWaits_ = false;
  // A waiting show goes ahead as asked; it was counted when it was asked for.
  if (interstitial) {
    // Cancels the count that the show adds again: 3 goes to 2 and back to 3.
    --interstitialRequests;
    ShowInterstitial();
  }
  if (rewarded) {
    --rewardedRequests;
    ShowRewardBasedVideo();
  }
}

void AdController::OnDestroy() {
  // Clears the pointer only if it is still this controller, so that destroying an older one leaves
  // a newer one in place.
  if (instance.get() == this) instance = nullptr;
  // The service's ad can outlive this controller, so its handler is taken off.
  if (rewarded_) rewarded_->onEvent = nullptr;
}

// ---- events ----

void AdController::OnInterstitialEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      LogDebug("HandleInterstitialLoaded event received.");
      break;
    case AdEventKind::FailedToLoad:
      LogDebug("HandleInterstitialFailedToLoad event received with message: " + event.message);
      break;
    case AdEventKind::Opening:
      LogDebug("HandleInterstitialOpened event received");
      break;
    case AdEventKind::Closed:
      LogDebug("HandleInterstitialClosed event received");
      // Each close creates and loads a fresh interstitial, to have one at hand for the next
      // request.
      RequestInterstitial();
      break;
    case AdEventKind::LeftApplication:
      LogDebug("HandleInterstitialLeftApplication event received");
      break;
    default:
      break;
  }
}

void AdController::OnRewardedEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      LogDebug("HandleRewardBasedVideoLoaded event received");
      break;
    case AdEventKind::FailedToLoad:
      LogDebug("HandleRewardBasedVideoFailedToLoad event received with message: " + event.message);
      break;
    case AdEventKind::Opening:
      LogDebug("HandleRewardBasedVideoOpened event received");
      break;
    case AdEventKind::Started:
      LogDebug("HandleRewardBasedVideoStarted event received");
      break;
    case AdEventKind::Closed:
      // Closing only loads the next video; payment depends on the separate Rewarded event, so a
      // close without it pays nothing.
      RequestRewardBasedVideo();
      LogDebug("HandleRewardBasedVideoClosed event received");
      break;
    case AdEventKind::Rewarded:
      PayOut(event.amount, event.type);
      break;
    case AdEventKind::LeftApplication:
      LogDebug("HandleRewardBasedVideoLeftApplication event received");
      break;
  }
}

// Banner events are only logged: a failed load is not tried again from here.
void AdController::OnBannerEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      LogDebug("HandleAdLoaded event received.");
      break;
    case AdEventKind::FailedToLoad:
      LogDebug("HandleFailedToReceiveAd event received with message: " + event.message);
      break;
    case AdEventKind::Opening:
      LogDebug("HandleAdOpened event received");
      break;
    case AdEventKind::Closed:
      LogDebug("HandleAdClosed event received");
      break;
    case AdEventKind::LeftApplication:
      LogDebug("HandleAdLeftApplication event received");
      break;
    default:
      break;
  }
}

// Amount and type go to the log only; the step that pays is given just the scene, so a different
// amount in the event does not change the call.
void AdController::PayOut(double amount, const std::string& type) {
  LogDebug("HandleRewardBasedVideoRewarded event received for " + AmountText(amount) + " " + type);
  FreeGemsStep(scene());
}

// ---- the run's controller ----

void RequestInterstitial(Scene& scene) {
  // Callers need no set-up, since Ensure adds the controller on first use. While no interstitial
  // has been created yet, the call shows nothing.
  AdController::Ensure(scene).ShowInterstitial();
}

void RequestRewardedVideo(Scene& scene) {
  AdController::Ensure(scene).ShowRewardBasedVideo();
}

}  // namespace qv
