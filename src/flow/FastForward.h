#pragma once
// Fast forward: a tap during the end of a won level (the moves left flying into the pots, then the result
// screen until its last star is shown) or during a long fall (many bubbles on their way to the pots) runs the game four frames for every frame shown, until that
// phase is over. During a fall a tap that would fire a shot stays a shot: a tap where no shot flies (below
// the launch line, on the pots) or while no bubble is ready hurries the fall, and a press to aim ends the
// hurry. The game passes through exactly the frames it would at normal speed, so it ends with the same
// result and score, only sooner. A help the player may switch off ("FastForward").
#include "platform/scene.h"

namespace qv {

class FastForward : public Component {
 public:
  static constexpr int kSpeed = 4;     // frames run for every frame shown
  static constexpr int kLongFall = 6;  // this many bubbles falling at once make a long fall

  // Every frame: starts the fast run on a tap in a phase that may be hurried, ends it with the phase.
  void Update() override;
  // When the scene goes: the game runs at normal speed again.
  void OnDestroy() override;

  // The end of a won level is under way: the bonus of the moves left, then the result screen's stars.
  bool InBonus() const;
  // The last part of it: the result screen is shown and its stars are still to come.
  bool InResultStars() const;
  // At least kLongFall bubbles are falling.
  bool InLongFall() const;
};

}  // namespace qv
