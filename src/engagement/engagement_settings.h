#pragma once
// The settings of ads, rating, sharing and the connectivity check: the "engagement" section of
// data/settings.json. Every text is trimmed of surrounding blanks. A missing file, section or entry leaves
// the default; a wrong type is named in one warning line and the default is kept.
//
//   "engagement": {
//     "appId": "...", "androidInterstitial": "...", "androidBanner": "...", "rewardedVideo": "...",
//     "storePage": "",    the address the rate button opens; empty: the button only thanks the player
//     "pingTarget": ""    "host:port" the connectivity check reaches; empty: no check, no traffic at all
//   }
#include <string>

#include "platform/scene.h"

namespace qv {

struct EngagementSettings {
  std::string appId = "quorvex-house";
  std::string androidInterstitial = "house-interstitial";
  std::string androidBanner = "house-banner";
  std::string rewardedVideo = "house-rewarded";
  std::string storePage;
  std::string pingTarget;
};

// Reads the settings from a settings text; `source` names it in messages.
EngagementSettings ParseEngagementSettings(const std::string& text, const std::string& source);
// The settings of the scene's data folder (the defaults when there is none).
EngagementSettings LoadEngagementSettings(const Scene& scene);

}  // namespace qv
