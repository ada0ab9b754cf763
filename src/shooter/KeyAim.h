#pragma once
// `KeyAim`: aiming and shooting from the keyboard or a pad, through the same pointer path the mouse takes,
// so the guide, the ghost bubble and the shot are the mouse's own. Left and Right (the d-pad or the stick)
// hold the pointer at a point on the aim line and turn that line in fine steps; Confirm (Space, Enter, a
// pad's A) lets go there, which shoots; Swap (Tab, a pad's X) presses the swap control. Only while the level
// is in play; a menu that opens meanwhile ends the aim below the launch line, where a release is no shot.
#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class KeyAim : public Component {
 public:
  static constexpr float kTurnDegreesPerSecond = 45;
  static constexpr float kMostDegrees = 55;  // either side of straight up

  void Update() override;
  float angleDegrees() const { return angle_; }
  bool aiming() const { return aiming_; }

 private:
  // Where the pointer stands for the current angle, in screen pixels; nothing without a camera or launcher.
  bool AimPoint(Vec2& screen) const;
  void End(bool shoot);

  float angle_ = 0;  // 0 is straight up, positive to the right
  bool aiming_ = false;
  bool releaseNext_ = false;  // a shot asked for before any turn: pressed this frame, let go the next
};

}  // namespace qv
