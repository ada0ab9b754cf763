#pragma once
// The ads service: interstitials, the rewarded video and a banner, each loaded with a request and shown when
// loaded, reporting what happens to it through events. The events reach the game on the frame loop (the
// service delivers them at the start of a frame), never from inside a call the game makes.
//
// On the desktop the service is HouseAds (platform/house_ads.h): our own full-screen cards instead of a
// network's ads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

// A request for an ad; the house service needs no targeting, so it carries nothing.
struct AdRequest {};

enum class AdEventKind { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;  // why a load failed
  double amount = 0;    // what a rewarded video pays
  std::string type;     // and in what
};

using AdHandler = std::function<void(const AdEvent&)>;

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows it if it is loaded; nothing otherwise.
  virtual void Show() = 0;
  AdHandler onEvent;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void Load(const AdRequest& request, std::string_view unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  AdHandler onEvent;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool shown() const = 0;
  AdHandler onEvent;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(std::string_view appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
  // The one rewarded video of the service.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId) = 0;

  // What is on the screen: "interstitial", "rewarded" or "" for nothing.
  virtual std::string_view showing() const = 0;
  // The ad on show runs to its end (a rewarded video pays) and closes; false when none shows.
  virtual bool FinishShowing() = 0;
  // The service cannot show ads for now: the ad on show closes without paying, and every loaded or loading ad
  // reports a failed load. The next load works again.
  virtual void Fail(std::string_view message) = 0;
};

}  // namespace qv
