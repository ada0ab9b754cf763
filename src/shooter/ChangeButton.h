#pragma once
// The swap control: a world object named "Change" beside the launcher. A press of the pointer on its
// collider swaps the catapult bubble with the next one, unless the catapult bubble carries a boost.
#include "platform/scene.h"

namespace qv {

class ChangeButton : public Component {
 public:
  // Class-wide: set while the catapult bubble carries a boost; it blocks the swap.
  static bool goChange;

  // Every frame, after the physics steps: a press of the pointer on this object's collider is a press of
  // the control.
  void Update() override;
  // The press: swaps when goChange is clear, this object is named "Change" and the state is Playing.
  void OnPress();
};

}  // namespace qv
