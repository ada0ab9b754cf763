/*
 * Stands in for an ad network by showing cards and a banner built from the game's own scene
 * objects. Each interstitial or rewarded ad shares a Core with the service, which holds its loaded
 * and loading flags and a pointer to its event handler. Load only sets a flag and Show opens the
 * one card; the events of both are queued. BeginFrame drives everything: it finishes loads,
 * updates the open card's countdown and then delivers the queue, so it has to run each frame for
 * loads and events to get through.
 */
#include "platform/house_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/datetime.h"
#include "platform/i18n.h"
#include "platform/ui.h"

namespace qv {
namespace {

// What the cards promote: the game's own features, with their pictures.
struct Promotion {
  // Title and body are translation keys, looked up when a card is built, so the card follows the
  // language of that moment.
  const char* picture;
  const char* title;
  const char* body;
};
constexpr Promotion kPromotions[] = {
    {"promo_boosts", TrKey("Boosts to the rescue"),
     TrKey("A colour bomb clears a crowd, a fire ball burns a path, five more moves save a level.")},
    {"promo_map", TrKey("The map goes on"),
     TrKey("Hundreds of levels wait along the winding path. One star opens the way to the next.")},
    {"promo_lives", TrKey("Lives come back"),
     TrKey("Out of lives? A new one arrives every fifteen minutes, even while the game is closed.")},
};

constexpr int kCardCanvasOrder = 100;  // above every canvas of the game
constexpr Color kShade = Color::Rgb(0x0B1430, 0.88f);
constexpr Color kInk = Color::Rgb(0x3B2A58);

// Load drops an ad that was ready, and the next BeginFrame makes it ready again and queues Loaded.
class HouseInterstitial : public InterstitialAd {
 public:
  HouseInterstitial(HouseAds& service, std::shared_ptr<HouseAds::Core> core)
      : service_(service), core_(core) {
    core_->handler = &onEvent;
  }
  // An open card keeps the Core alive after this ad is gone, so the handler pointer must be
  // cleared or a later event would be delivered to a destroyed object.
  ~HouseInterstitial() override { core_->handler = nullptr; }
  void Load(const AdRequest&) override {
    core_->loaded = false;
    core_->loading = true;
  }
  bool IsLoaded() const override { return core_->loaded; }
  void Show() override {
    if (core_->loaded) service_.Open(core_, HouseAds::CardKind::Interstitial);
  }

 private:
  HouseAds& service_;
  std::shared_ptr<HouseAds::Core> core_;
};

class HouseRewarded : public RewardBasedVideoAd {
 public:
  HouseRewarded(HouseAds& service, std::shared_ptr<HouseAds::Core> core) : service_(service), core_(core) {
    core_->handler = &onEvent;
  }
  ~HouseRewarded() override { core_->handler = nullptr; }
  void Load(const AdRequest&, std::string_view) override {
    if (core_->loaded) return;  // one video at a time: a loaded one stays
    core_->loading = true;
  }
  bool IsLoaded() const override { return core_->loaded; }
  void Show() override {
    if (core_->loaded) service_.Open(core_, HouseAds::CardKind::Rewarded);
  }

 private:
  HouseAds& service_;
  std::shared_ptr<HouseAds::Core> core_;
};

// A strip along the bottom of the screen, made when first shown.
class HouseBanner : public BannerView {
 public:
  explicit HouseBanner(Scene& scene) : scene_(scene) {}
  ~HouseBanner() override {
    if (GameObject* strip = strip_.get()) scene_.Destroy(*strip);
  }
  void Load(const AdRequest&) override {}
  void Show() override {
    // Built on the first Show, and afterwards only switched on and off.
    if (!strip_) Build();
    if (GameObject* strip = strip_.get()) strip->SetActive(true);
  }
  void Hide() override {
    if (GameObject* strip = strip_.get()) strip->SetActive(false);
  }
  bool shown() const override {
    const GameObject* strip = strip_.get();
    return strip && strip->activeSelf();
  }

 private:
  void Build() {
    GameObject& root = scene_.CreateObject("HouseBanner");
    scene_.DontDestroyOnLoad(root);
    // One below the cards, so an open card covers the strip.
    root.AddComponent<Canvas>().sortingOrder = kCardCanvasOrder - 1;
    GameObject& band = scene_.CreateObject("Strip", &root);
    RectTransform& rect = RectTransform::Of(band);
    // The anchors span the parent's full width with nothing added by sizeDelta, and the pivot on
    // the lower edge makes the 150 units grow upward from the bottom.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 150};
    band.AddComponent<Image>().color = kShade;
    GameObject& label = scene_.CreateObject("Label", &band);
    RectTransform::Of(label).Stretch();
    auto& text = label.AddComponent<Text>(Tr("Quorvex: new levels along the map"));
    text.fontSize = 40;
    text.color = Color::White();
    text.alignment = TextAnchor::MiddleCenter;
    strip_ = &root;
  }
  Scene& scene_;
  Ref<GameObject> strip_;
};

Text& CardText(Scene& scene, GameObject& parent, const char* name, std::string content, float size, Vec2 box,
               Vec2 position) {
  auto& text =
      RectTransform::CreateElement(scene, parent, name, box, position).AddComponent<Text>(std::move(content));
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = kInk;
  return text;
}

}  // namespace

HouseAds::HouseAds(Scene& scene) : scene_(scene) {
  // The single rewarded ad lives as long as the service and is reused for every video.
  rewarded_ = std::make_unique<HouseRewarded>(*this, NewCore());
}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::string_view) {}

std::shared_ptr<HouseAds::Core> HouseAds::NewCore() {
  auto core = std::make_shared<Core>();
  // The list holds only weak pointers; dropping the expired ones here keeps it from growing as
  // interstitials come and go.
  std::erase_if(cores_, [](const std::weak_ptr<Core>& c) { return c.expired(); });
  cores_.push_back(core);
  return core;
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(std::string_view) {
  return std::make_unique<HouseInterstitial>(*this, NewCore());
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo() {
  return *rewarded_;
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(std::string_view) {
  return std::make_unique<HouseBanner>(scene_);
}

std::string_view HouseAds::showing() const {
  if (!card_) return "";
  return card_->kind == CardKind::Rewarded ? "rewarded" : "interstitial";
}

// Handlers are called only from BeginFrame, so a handler never runs in the middle of Show or of a
// button press.
void HouseAds::Queue(const std::shared_ptr<Core>& core, AdEvent event) {
  queue_.emplace_back(core, std::move(event));
}

// A clock registered with the scene wins over the system's, so a FakeClock there also moves the
// countdowns.
double HouseAds::Now() const {
  const WallClock* clock = scene_.Service<WallClock>();
  return clock ? clock->Now() : SystemClock().Now();
}

bool HouseAds::Open(const std::shared_ptr<Core>& core, CardKind kind) {
  // One card at a time: a refused ad stays loaded and can be shown later.
  if (card_) return false;
  core->loaded = false;
  // Must be set before BuildCard, which stores the root in it and reads the opening time through
  // UpdateCard.
  card_ = Card{kind, core, Now(), {}};
  BuildCard(kind);
  Queue(core, {AdEventKind::Opening});
  if (kind == CardKind::Rewarded) Queue(core, {AdEventKind::Started});
  return true;
}

void HouseAds::BuildCard(CardKind kind) {
  // Cards take turns through the list: a count of 4 picks 4 % 3 = 1, the map.
  const Promotion& promo = kPromotions[cardsShown_++ % std::size(kPromotions)];
  GameObject& root = scene_.CreateObject("HouseAd");
  scene_.DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = kCardCanvasOrder;
  GameObject& shade = scene_.CreateObject("Shade", &root);
  RectTransform::Of(shade).Stretch();
  shade.AddComponent<Image>().color = kShade;  // takes every touch: nothing under the card is pressed

  GameObject& card = RectTransform::CreateElement(scene_, root, "Card", {900, 1300}, {0, 0});
  card.AddComponent<Image>("panel");
  Text& title = CardText(scene_, card, "Title", Tr(promo.title), 60, {800, 110}, {0, 545});
  title.color = Color::White();
  title.fitWidth = true;
  RectTransform::CreateElement(scene_, card, "Picture", {520, 520}, {0, 170})
      .AddComponent<Image>(promo.picture)
      .preserveAspect = true;
  CardText(scene_, card, "Body", Tr(promo.body), 40, {780, 200}, {0, -195});
  Text& countdown = CardText(scene_, card, "Countdown", "", 34, {800, 60}, {0, -420});
  countdown.bold = false;

  GameObject& close = RectTransform::CreateElement(scene_, card, "Close", {460, 130}, {0, -540});
  close.AddComponent<Image>(kind == CardKind::Rewarded ? "button_green" : "button_blue");
  auto& button = close.AddComponent<Button>();
  // The button never pays; a reward needs the full time or FinishShowing.
  button.onClick = [this] { CloseCard(false); };
  CardText(scene_, close, "Label", Tr("Close"), 52, {460, 130}, {}).color = Color::White();
  card_->root = &root;
  // Fills in the countdown and the button's state at once, without waiting for the next frame.
  UpdateCard();
}

void HouseAds::UpdateCard() {
  if (!card_) return;
  GameObject* root = card_->root.get();
  if (!root) return;
  const double shownFor = Now() - card_->openedAt;
  // These paths repeat the names given in BuildCard, so a rename there has to be made here too.
  auto* countdown = root->FindChild("Card/Countdown")->GetComponent<Text>();
  auto* close = root->FindChild("Card/Close")->GetComponent<Button>();
  if (card_->kind == CardKind::Interstitial) {
    // Rounded up for the text: 2.3 seconds left reads as 3, and 0 is never shown while the button
    // is still locked.
    const double wait = kInterstitialCloseAfter - shownFor;
    close->interactable = wait <= 0;
    countdown->text = wait > 0 ? TrFormat("You can close this in {0} s",
                                          {std::to_string(static_cast<int>(std::ceil(wait)))})
                               : "";
    return;
  }
  const double left = kRewardedLength - shownFor;
  // The full time has passed, so the card closes itself and pays. card_ is empty afterwards, so
  // nothing below may run.
  if (left <= 0) {
    CloseCard(true);
    return;
  }
  countdown->text = TrFormat("Your reward in {0} s (closing now pays nothing)",
                             {std::to_string(static_cast<int>(std::ceil(left)))});
}

// Rewarded is queued before Closed, so a handler learns of the reward before the end. An
// interstitial pays nothing even when `paid` is true. Without an open card the call does nothing,
// which Fail relies on.
void HouseAds::CloseCard(bool paid) {
  if (!card_) return;
  if (paid && card_->kind == CardKind::Rewarded)
    Queue(card_->core, {AdEventKind::Rewarded, {}, kRewardAmount, kRewardType});
  Queue(card_->core, {AdEventKind::Closed});
  if (GameObject* root = card_->root.get()) scene_.Destroy(*root);
  // Last, because the events and the root above are read from the card.
  card_.reset();
}

// Ends the card as if its time had run out, so a rewarded one pays.
bool HouseAds::FinishShowing() {
  if (!card_) return false;
  CloseCard(true);
  return true;
}

// An open card closes unpaid. Then each ad that is loaded or loading loses that state and gets the
// failure; an ad that is neither hears nothing.
void HouseAds::Fail(std::string_view message) {
  CloseCard(false);
  for (const std::weak_ptr<Core>& weak : cores_)
    if (std::shared_ptr<Core> core = weak.lock(); core && (core->loaded || core->loading)) {
      core->loaded = core->loading = false;
      Queue(core, {AdEventKind::FailedToLoad, std::string(message)});
    }
}

// A load asked for since the last frame completes here, and its Loaded event goes out in the same
// call, as does a Closed event from a countdown that ends now.
void HouseAds::BeginFrame() {
  for (const std::weak_ptr<Core>& weak : cores_)
    if (std::shared_ptr<Core> core = weak.lock(); core && core->loading) {
      core->loading = false;
      core->loaded = true;
      Queue(core, {AdEventKind::Loaded});
    }
  UpdateCard();
  // A handler may ask for more (a closed interstitial loads the next one): those wait for the next frame.
  auto events = std::move(queue_);
  // A moved-from container may still hold something, so it is emptied before handlers add to it.
  queue_.clear();
  // An event is dropped when its ad's Core is gone, its handler pointer was cleared or no handler
  // function was set.
  for (auto& [weak, event] : events)
    if (std::shared_ptr<Core> core = weak.lock(); core && core->handler && *core->handler)
      (*core->handler)(event);
}

}  // namespace qv
