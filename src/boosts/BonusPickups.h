#pragma once
// Starts the two bonus pick-up spawners of the turn controller once, the first frame the level is in play
// (after its goal panel), and then switches itself off. The game scene adds it only when the game settings
// ask for pick-ups ("bonusPickups"): they give nothing in play, and their spawners draw from the game's
// seeded generator, so a level without them plays the same as it always did.
#include "platform/scene.h"

namespace qv {

class BonusPickups : public Component {
 public:
  // Every frame until play begins: then starts the spawners on the turn controller and disables itself.
  void Update() override;
};

}  // namespace qv
