#pragma once
// The swap control: a world object named "Change" beside the launcher. A press of the pointer on its
// collider swaps the catapult bubble with the next one, unless the catapult bubble carries a boost. A press
// on the next bubble itself does the same, while the player keeps that help on ("SwapByClick").
#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class ChangeButton : public Component {
 public:
  // Class-wide: set while the catapult bubble carries a boost; it blocks the swap.
  static bool goChange;

  // Every frame, after the physics steps: a press of the pointer on this object's collider, or on the
  // bubble in the second launcher slot, is a press of the control.
  void Update() override;

  // How near the next bubble's centre a press counts as a press on it (its picture's radius).
  static constexpr float kNextBubbleReach = 0.35f;
  // The press: swaps when goChange is clear, this object is named "Change" and the state is Playing.
  void OnPress();

 private:
  bool PressedOnNextBubble(Vec2 at) const;
};

}  // namespace qv
