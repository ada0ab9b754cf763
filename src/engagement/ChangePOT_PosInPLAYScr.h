#pragma once
// `ChangePOT_PosInPLAYScr`: the connectivity check of the game scene. When the scene starts and a ping target
// is set, it pings it; an answer within 2 seconds raises the pots ("PotGroup") by half a unit, making room
// for an ad strip. No connection, mobile data only, or no answer leaves the pots where they are. With no
// target (the default) nothing is sent at all.
#include <memory>
#include <string>

#include "platform/net.h"
#include "platform/scene.h"

namespace qv {

class ChangePOT_PosInPLAYScr : public Component {
 public:
  Ref<GameObject> PotGroup;
  std::string pingTarget;    // "host:port"; empty: no check
  float waitingTime = 2.0f;  // seconds an answer may take
  static constexpr float kRaise = 0.5f;

  // Once: starts the ping when there is a target and a local-area connection.
  void Start() override;
  // Every frame while a ping runs: an answer raises the pots, a timeout gives up.
  void Update() override;

  bool pinging() const { return ping_ != nullptr; }

 private:
  std::unique_ptr<Ping> ping_;
  double pingStartTime_ = 0;
};

}  // namespace qv
