#pragma once
// `BoostButtons`, on the HUD's boost row: each frame it makes the turn controller's three boost buttons
// pressable exactly while a press would work (the level in play, and for the colour and fire balls a plain
// bubble ready in the launcher), so a press that cannot be used shows greyed instead of doing nothing. This
// covers the launcher rule that only one boost waits there, and the out-of-moves offer, during which no boost
// can be pressed.
#include "boosts/BoostType.h"
#include "platform/scene.h"

namespace qv {

// Whether spending (or buying) the boost now would do what the player pays for.
bool BoostCanBeUsedNow(BoostType type);
// Whether a press of its HUD button now would spend it or open its shop: the level is in play and the boost
// can be used.
bool BoostPressable(BoostType type);

class BoostButtons : public Component {
 public:
  // Every frame, after the frame's presses and launches: the buttons' interactable flags.
  void LateUpdate() override;
};

}  // namespace qv
