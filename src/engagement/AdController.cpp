/*
 * Decides when an interstitial, a rewarded video or a banner may show, and settles what a rewarded
 * request is owed. Requests do not always act at once: an interstitial is noted and judged in
 * LateUpdate, and a rewarded video waits while a shot, a win sequence or another card is in the
 * way. Each LateUpdate first records what the player did, since the cap on interstitials reads
 * that record. Events from the ads service come back through handlers that reload ads and either
 * pay or drop the request held in onShow_. The cap's times are also kept in Prefs, so they survive
 * a restart.
 */
#include "engagement/AdController.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engagement/engagement_settings.h"
#include "engagement/free_gems.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "profile/InitScript.h"
#include "profile/ProfileKeys.h"
#include "ui/CanvasMenus.h"

namespace qv {

Ref<AdController> AdController::instance;

namespace {

constexpr const char* kHolderName = "DDOL";
constexpr uint64_t kLevelStartFrames = 10;

// Stream formatting drops trailing zeros: 10.0 reads as 10, where std::to_string would give
// 10.000000.
std::string AmountText(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// Cuts blanks at both ends and keeps those inside; text of blanks alone gives an empty string.
std::string TrimmedIdentifier(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

// Reuses the live controller if there is one, else adds one to the named holder object, which is
// made only when the scene has none.
AdController& AdController::Ensure(Scene& scene) {
  if (AdController* existing = instance.get()) return *existing;
  GameObject* holder = scene.Find(kHolderName);
  if (!holder) holder = &scene.CreateObject(kHolderName);
  return holder->AddComponent<AdController>();
}

AdsService* AdController::service() const {
  return scene().Service<AdsService>();
}

bool AdController::adsOff() const {
  const Prefs* prefs = scene().Service<Prefs>();
  // Without Prefs the ads count as on. ShowInterstitial asks this; the rewarded path does not, as
  // the player asks for those videos.
  return prefs && ReadInt(*prefs, keys::AdsOff) == 1;
}

std::string AdController::showing() const {
  const AdsService* ads = service();
  // With no ads service the answer is empty, which the callers read as no card on the screen.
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
  // The handler holds a Ref instead of this, and does nothing once the Ref no longer leads to a
  // controller.
  Ref<AdController> self(this);
  interstitial_->onEvent = [self](const AdEvent& event) {
    if (AdController* controller = self.get()) controller->OnInterstitialEvent(event);
  };
  interstitial_->Load(CreateAdRequest());
}

void AdController::InitRewardedVideo() {
  AdsService* ads = service();
  if (!ads) return;
  // The service owns this object and the controller only points at it, so OnDestroy has to take
  // its handler off again.
  rewarded_ = &ads->RewardBasedVideo();
  Ref<AdController> self(this);
  rewarded_->onEvent = [self](const AdEvent& event) {
    if (AdController* controller = self.get()) controller->OnRewardedEvent(event);
  };
}

void AdController::RequestRewardBasedVideo() {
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
  // The banner is made on first use. The second test is needed because without an ads service
  // there is still none.
  if (!banner_) RequestBanner();
  if (banner_) banner_->Show();
}

void AdController::HideBanner() {
  if (banner_) banner_->Hide();
}

// ---- shows ----

void AdController::ShowInterstitial() {
  ++interstitialRequests;
  LogDebug("interstitial asked for (request " + std::to_string(interstitialRequests) + ")");
  if (adsOff()) {
    LogDebug("ads are off: the interstitial is skipped");
    return;
  }
  // A request made while a card shows is dropped, not queued, so interstitials do not follow one
  // another.
  if (!showing().empty()) {
    LogDebug("interstitial not shown: a card is on the screen");
    return;
  }
  interstitialWaits_ = true;  // judged at the end of this frame
}

// True means the request was taken, to open now or to wait, not that it will pay. False means it
// has ended, and its dropped callback, if it has one, has already run.
bool AdController::ShowRewardBasedVideo(RewardedRequest request) {
  LogDebug("===== reward");
  ++rewardedRequests;
  // This must come before the waiting test below, which would otherwise queue a second video
  // behind the one now playing.
  if (showing() == "rewarded") {
    LogDebug("a rewarded video is on the screen already: this request is dropped");
    if (request.dropped) request.dropped();
    return false;
  }
  if (AdsMustWait() || !showing().empty()) {
    // There is one waiting place: a newer request takes it, and the older one is told it was
    // dropped.
    if (rewardedWaits_ && rewardedWaits_->dropped) rewardedWaits_->dropped();
    rewardedWaits_ = std::move(request);  // asked for from under an interstitial: it follows when that closes
    return true;
  }
  if (rewarded_ && rewarded_->IsLoaded()) {
    OpenRewarded(std::move(request));
    return true;
  }
  // Nothing is ready, so a load is started for a later request; this one is not kept.
  RequestRewardBasedVideo();
  LogDebug("Reward based video ad is not ready yet");
  if (request.dropped) request.dropped();
  return false;
}

void AdController::OpenRewarded(RewardedRequest request) {
  if (onShow_ && onShow_->dropped) onShow_->dropped();
  // Stored before Show, so that an event arriving during the call already finds the request it
  // belongs to.
  onShow_ = std::move(request);
  rewarded_->Show();
  // Counted only if the service says the video is really up.
  if (showing() == "rewarded") ++shown;
}

void AdController::HoldUntilFirstShot() {
  levelStartPressed_ = true;
  // The frame is kept so that NoteWhatThePlayerDid can end the hold if no level begins.
  levelStartFrame_ = scene().time().frameCount;
}

double AdController::Now() const {
  const WallClock* clock = scene().Service<WallClock>();
  return clock ? clock->Now() : SystemClock().Now();
}

// The player has completed the level the cap waits for: the map counts a level done once it has a star.
bool AdController::FirstLevelsDone() const {
  // An afterLevel of 0 or less turns this condition off; without Prefs a positive one counts as
  // not reached.
  if (cap.afterLevel <= 0) return true;
  const Prefs* prefs = scene().Service<Prefs>();
  return prefs && ReadInt(*prefs, keys::StarsCount, StarsCountKey(cap.afterLevel)) > 0;
}

// Gives the first reason that forbids an interstitial now, or nothing when it may show. It relies
// on NoteWhatThePlayerDid having run in this frame, because it compares the current level with
// levelSeen_.
std::optional<std::string> AdController::CapRefusal() const {
  const mainscript* level = mainscript::Instance.get();
  // In a level, the progress is the one it began with: the last of the first levels shows no card either.
  const bool firstLevelsDone =
      level && level == levelSeen_.get() ? levelBeganAfterFirstLevels_ : FirstLevelsDone();
  if (!firstLevelsDone)
    return "the player has not completed level " + std::to_string(cap.afterLevel) + " yet";
  if (levelStartPressed_) return "the level is starting";
  // A level not yet noted is treated like one without a shot. Outside a level this test does not
  // apply.
  if (level && (level != levelSeen_.get() || !levelShotLeft_))
    return "the level's first shot has not left yet";
  const double now = Now();
  // With a gap of 120 s and the last card at 1000, 1119.5 is refused as 119 s ago and 1120 passes.
  // With no card on record the test is skipped.
  if (lastInterstitialAt_ && now - *lastInterstitialAt_ < cap.gapSeconds)
    return "the last card showed " + AmountText(std::floor(now - *lastInterstitialAt_)) + " s ago";
  if (quietFrom_ && now - *quietFrom_ < cap.quietSeconds)
    return "the player spent gems or watched a rewarded video " + AmountText(std::floor(now - *quietFrom_)) +
           " s ago";
  return std::nullopt;
}

// Gems spent since the last look (every purchase is paid in gems), the level in play and its first shot.
void AdController::NoteWhatThePlayerDid() {
  const double now = Now();
  // A clock set back would hold the cap for as long as it went back: the times count from now instead.
  for (std::optional<double>* at : {&lastInterstitialAt_, &quietFrom_})
    if (*at && **at > now) *at = now;
  if (InitScript::Instance) {
    // Only a fall counts as spending: 50 to 30 starts the quiet time, 30 to 80 just updates the
    // figure. While gemsSeen_ is negative there is nothing to compare with, so the first look
    // never counts as a purchase.
    if (gemsSeen_ >= 0 && InitScript::Gems < gemsSeen_) Remember(quietFrom_, keys::AdsQuietFrom, now);
    gemsSeen_ = InitScript::Gems;
  }
  mainscript* level = mainscript::Instance.get();
  if (level != levelSeen_.get()) {
    levelSeen_ = level;
    // Taken once as the level changes, so a star won during this level does not lift the cap
    // before the level is left.
    levelBeganAfterFirstLevels_ = FirstLevelsDone();
    levelShotLeft_ = false;
    if (level) levelStartPressed_ = false;  // the level has begun: its first shot ends the hold now
  }
  // The level loads at the end of the frame Play was pressed in; with none begun a few frames later (the
  // load failed), the hold ends.
  if (levelStartPressed_ && scene().time().frameCount > levelStartFrame_ + kLevelStartFrames)
    levelStartPressed_ = false;
  // Stays set until the level changes, so the cap remembers the first shot after the ball has
  // landed.
  if (level && level->newBall2) levelShotLeft_ = true;
}

void AdController::Remember(std::optional<double>& at, const ProfileKey& key, double now) {
  at = now;
  if (Prefs* prefs = scene().Service<Prefs>()) {
    WriteString(*prefs, key, std::to_string(static_cast<int64_t>(std::floor(now))));
    prefs->Save();
  }
}

// A stored time that is no number (or none) is no time: the cap holds nothing back for it.
void AdController::RecallStoredTimes() {
  const Prefs* prefs = scene().Service<Prefs>();
  if (!prefs) return;
  auto recall = [prefs](const ProfileKey& key) -> std::optional<double> {
    const std::string text = ReadString(*prefs, key);
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be one number: 1700 is taken, while 1700x or an empty text gives no
    // time.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<double>(seconds);
  };
  lastInterstitialAt_ = recall(keys::AdsLastCardAt);
  quietFrom_ = recall(keys::AdsQuietFrom);
}

void AdController::ShowWaitingInterstitial() {
  // Cleared before the cap is asked, so a refused request is gone and not tried again each frame.
  interstitialWaits_ = false;
  if (std::optional<std::string> refusal = CapRefusal()) {
    LogDebug("interstitial not shown: " + *refusal);
    return;
  }
  if (interstitial_ && interstitial_->IsLoaded()) {
    interstitial_->Show();
    // The gap starts only when the card really came up; a Show that put nothing on the screen
    // costs the player's cap nothing.
    if (showing() == "interstitial") {
      ++shown;
      Remember(lastInterstitialAt_, keys::AdsLastCardAt, Now());
    }
  } else if (interstitial_) {
    // The ad was not ready: this request is lost, but a load is started for the next one.
    interstitial_->Load(CreateAdRequest());
  }
}

// ---- lifecycle ----

void AdController::Awake() {
  instance = this;
  // The controller must outlive scene changes, as it holds the waiting requests and the cap's
  // times.
  scene().DontDestroyOnLoad(gameObject());
  const EngagementSettings settings = LoadEngagementSettings(scene());
  appId = settings.appId;
  androidInterstitial = settings.androidInterstitial;
  androidBanner = settings.androidBanner;
  rewardedVideo = settings.rewardedVideo;
  cap = settings.interstitialCap;
  RecallStoredTimes();
  if (AdsService* ads = service()) ads->Initialize(TrimmedIdentifier(appId));
}

void AdController::Start() {
  RequestInterstitial();
  // Has to precede the request below, which does nothing while rewarded_ is null.
  InitRewardedVideo();
  RequestRewardBasedVideo();
}

void AdController::LateUpdate() {
  // Must run before the early return: a shot in flight makes AdsMustWait true, so behind it the
  // first shot would go unseen and the cap would hold for the whole level.
  NoteWhatThePlayerDid();
  if (AdsMustWait()) return;
  // The interstitial goes first. If it comes up, showing() is no longer empty and the rewarded
  // request below stays waiting until a later frame.
  if (interstitialWaits_) {
    if (showing().empty()) {
      ShowWaitingInterstitial();
    } else {
      interstitialWaits_ = false;
      LogDebug("interstitial not shown: a card is on the screen");
    }
  }
  if (rewardedWaits_ && showing().empty()) {
    // Taken out of its place before it is shown, so a callback can queue a new request without
    // this one being shown twice.
    RewardedRequest request = std::move(*rewardedWaits_);
    rewardedWaits_.reset();
    // The waiting request goes ahead as asked; it was counted when it was asked for.
    --rewardedRequests;
    ShowRewardBasedVideo(std::move(request));
  }
}

void AdController::OnDestroy() {
  // Only the registered controller clears instance; another one being destroyed must not unhook
  // it.
  if (instance.get() == this) instance = nullptr;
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
      // A shown interstitial is used up, so closing it creates and loads the next.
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
      // The next video is loaded now, so it has time to arrive before it is asked for.
      RequestRewardBasedVideo();
      LogDebug("HandleRewardBasedVideoClosed event received");
      DropRewardedRequest();  // closed before it paid: the request ends here
      break;
    case AdEventKind::Rewarded:
      // PayOut empties onShow_, so a Closed event that follows finds nothing to drop and the
      // request ends once, as paid.
      PayOut(event.amount, event.type);
      break;
    case AdEventKind::LeftApplication:
      LogDebug("HandleRewardBasedVideoLeftApplication event received");
      break;
  }
}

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

void AdController::PayOut(double amount, const std::string& type) {
  LogDebug("HandleRewardBasedVideoRewarded event received for " + AmountText(amount) + " " + type);
  // Watching a video starts the quiet time, whether or not a request is there to be paid.
  Remember(quietFrom_, keys::AdsQuietFrom, Now());
  std::optional<RewardedRequest> request = std::move(onShow_);
  // Moving from an optional leaves it engaged, so it needs the reset. Doing this before the
  // callback means a second reward event pays nothing, and a request opened by the callback is not
  // wiped.
  onShow_.reset();
  if (request && request->payOut) {
    request->payOut();
    return;
  }
  // A payout no request of ours asked for (or a second one for the same request) pays nothing.
  FreeGemsStep(scene(), false);
}

void AdController::DropRewardedRequest() {
  // Emptied before the callback for the same reason as in PayOut: the callback may ask for another
  // video.
  std::optional<RewardedRequest> request = std::move(onShow_);
  onShow_.reset();
  if (request && request->dropped) request->dropped();
}

// ---- the run's controller ----

void RequestInterstitial(Scene& scene) {
  AdController::Ensure(scene).ShowInterstitial();
}

bool RequestRewardedVideo(Scene& scene, RewardedRequest request) {
  return AdController::Ensure(scene).ShowRewardBasedVideo(std::move(request));
}

void HoldAdsUntilFirstShot(Scene& scene) {
  AdController::Ensure(scene).HoldUntilFirstShot();
}

}  // namespace qv
