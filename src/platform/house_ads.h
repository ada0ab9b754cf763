#pragma once
// HouseAds: the desktop's ads service. No ad network is reached; every ad is one of our own full-screen
// cards promoting the game's own features, drawn above everything else:
//   - an interstitial card can be closed once it has shown for 2 seconds;
//   - the rewarded video is a card with a 5-second countdown that pays only when it runs to its end (closing
//     it earlier pays nothing);
//   - the banner is a strip along the bottom, shown only when the game asks (it never does by default).
// A load completes at the start of the next frame. Events are delivered at the start of a frame, in the
// order they happened. Time on the cards is the wall clock of the scene (the fake one in `sim` and tests).
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/scene.h"

namespace qv {

class HouseAds : public AdsService, public FrameSystem {
 public:
  static constexpr double kInterstitialCloseAfter = 2;  // seconds before the close button works
  static constexpr double kRewardedLength = 5;          // seconds a rewarded card must run to pay
  static constexpr double kRewardAmount = 1;            // what the rewarded card reports as paid
  static constexpr const char* kRewardType = "reward";

  explicit HouseAds(Scene& scene);
  ~HouseAds() override;

  void Initialize(std::string_view appId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;
  std::unique_ptr<BannerView> CreateBanner(std::string_view unitId) override;
  std::string_view showing() const override;
  bool FinishShowing() override;
  void Fail(std::string_view message) override;

  // Start of each frame: loads complete, the card on show is timed, the events are delivered.
  void BeginFrame() override;

  // The shared state of one ad object; the object and the service's queue both hold it.
  struct Core {
    AdHandler* handler = nullptr;  // the ad object's onEvent; null once the object is gone
    bool loaded = false;
    bool loading = false;
  };
  enum class CardKind { Interstitial, Rewarded };
  void Queue(const std::shared_ptr<Core>& core, AdEvent event);
  std::shared_ptr<Core> NewCore();
  // Opens the card for a loaded ad (nothing when a card already shows).
  bool Open(const std::shared_ptr<Core>& core, CardKind kind);

 private:
  void BuildCard(CardKind kind);
  void UpdateCard();
  // Closes the card on show; a rewarded card pays first when `paid`.
  void CloseCard(bool paid);
  double Now() const;

  Scene& scene_;
  std::vector<std::weak_ptr<Core>> cores_;
  std::vector<std::pair<std::weak_ptr<Core>, AdEvent>> queue_;
  std::unique_ptr<RewardBasedVideoAd> rewarded_;

  struct Card {
    CardKind kind = CardKind::Interstitial;
    std::shared_ptr<Core> core;
    double openedAt = 0;
    Ref<GameObject> root;
  };
  std::optional<Card> card_;
  int cardsShown_ = 0;  // which promotion the next card shows
};

}  // namespace qv
