// The ads' part of `quorvex sim`: the `ads` state and the commands that end or fail the ad on show.
#include "app/sim_protocol.h"
#include "engagement/AdController.h"

namespace qv::app {

void SimSession::AddAdsState(Json& state) {
  const AdController* ads = AdController::instance.get();
  if (!ads) return;
  state["ads"] = {{"interstitialRequests", ads->interstitialRequests},
                  {"rewardedRequests", ads->rewardedRequests},
                  {"shown", ads->shown},
                  {"showing", ads->showing()}};
}

SimSession::Json SimSession::AdCommand(const Words& w) {
  if (w.size() == 2 && w[1] == "finish") {
    if (!host_->ads().FinishShowing()) return {{"error", "no ad is showing"}};
  } else if (w.size() == 2 && w[1] == "fail") {
    host_->ads().Fail("the house ads could not be shown");
  } else {
    return {{"error", "usage: ad finish | ad fail"}};
  }
  host_->RunFrame(frameTime_);  // the service's events reach the game
  return {{"ok", true}};
}

}  // namespace qv::app
