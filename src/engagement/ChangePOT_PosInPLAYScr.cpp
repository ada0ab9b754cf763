/*
 * Starts at most one ping when the scene starts and polls it every frame; `ping_` holds the
 * running ping, and once it is empty `Update` has nothing left to do.
 */
#include "engagement/ChangePOT_PosInPLAYScr.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace qv {

void ChangePOT_PosInPLAYScr::Start() {
  if (pingTarget.empty()) return;  // nothing to ask: no traffic
  if (!PotGroup) PotGroup = scene().Find("PotGroup");
  NetService* net = scene().Service<NetService>();
  if (!net || net->internetReachability() != NetworkReachability::ReachableViaLocalAreaNetwork) {
    LogDebug("No Internet :(");
    return;
  }
  ping_ = net->StartPing(pingTarget);
  pingStartTime_ = scene().time().time;
}

void ChangePOT_PosInPLAYScr::Update() {
  if (!ping_) return;
  if (ping_->isDone()) {
    LogDebug("Internet is available! ;)");
    if (GameObject* pots = PotGroup.get()) pots->SetPosition(pots->position() + Vec2{0, kRaise});
    // Dropping the ping makes the raise happen once; kept, it would lift the pots by another 0.5
    // on the next frame.
    ping_.reset();
  } else if (scene().time().time - pingStartTime_ >= waitingTime) {
    LogDebug("No Internet :(");
    ping_.reset();
  }
}

}  // namespace qv
