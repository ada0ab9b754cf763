#pragma once
// The settings of ads, rating, sharing and the connectivity check: the "engagement" section of
// data/settings.json. Every text is trimmed of surrounding blanks. A missing file, section or entry leaves
// the default; a wrong type is named in one warning line and the default is kept.
//
//   "engagement": {
//     "appId": "...", "androidInterstitial": "...", "androidBanner": "...", "rewardedVideo": "...",
//     "storePage": "",    the address the rate button opens; empty: the button only thanks the player
//     "pingTarget": "",   "host:port" the connectivity check reaches; empty: no check, no traffic at all
//     "interstitialsAfterLevel": 10,   no interstitial card until the player has completed this level
//     "interstitialGapSeconds": 300,   at most one interstitial card in this many seconds of wall-clock time
//     "interstitialQuietSeconds": 60   none this soon after the player spent gems or finished a rewarded card
//   }
// The level is a whole number from 0 to 100000 and the seconds from 0 to 86400; a value outside that, or no
// number, is named in one warning line and the default is kept.
#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace qv {

// When an interstitial the game asks for may show (the ad controller's frequency cap).
struct InterstitialCap {
  int32_t afterLevel = 10;   // 0: from the first level on
  double gapSeconds = 300;   // between two interstitial cards
  double quietSeconds = 60;  // after gems spent (every purchase is paid in gems) or a rewarded card finished
};

struct EngagementSettings {
  std::string appId = "quorvex-house";
  std::string androidInterstitial = "house-interstitial";
  std::string androidBanner = "house-banner";
  std::string rewardedVideo = "house-rewarded";
  std::string storePage;
  std::string pingTarget;
  InterstitialCap interstitialCap;
};

// Reads the settings from a settings text; `source` names it in messages.
EngagementSettings ParseEngagementSettings(const std::string& text, const std::string& source);
// The settings of the scene's data folder (the defaults when there is none).
EngagementSettings LoadEngagementSettings(const Scene& scene);

}  // namespace qv
