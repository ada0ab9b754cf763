#pragma once
// `CounterFlight`: the freed centre of a Rounded level flies to the HUD counter, spinning, and is removed.
// x runs from its place to 2.3 at 0.5 s; y from its place through 1 unit lower at 0.2 s to 6 at 0.5 s; it
// turns 10 degrees clockwise each frame; at 0.6 s it is gone.
#include "platform/animation.h"
#include "platform/scene.h"

namespace qv {

class CounterFlight : public Component {
 public:
  static constexpr float kTargetX = 2.3f, kTargetY = 6.f;
  static constexpr float kTurnPerFrame = -10.f;  // degrees; negative turns clockwise as the player sees it
  static constexpr float kDuration = 0.6f;

  // Starts the flight from the object's current place (an added CounterFlight starts it at once).
  void Begin();
  // Every frame of the flight.
  void Update() override;

 private:
  AnimationCurve x_, y_;
  double startTime_ = 0;
  bool begun_ = false;
};

// Sends the object on the counter flight.
void SendToCounter(GameObject& object);

}  // namespace qv
