#pragma once
// `RisingBubble`: a decoration of the title's sky. The bubble drifts up at `speed` units a second, sways
// from side to side by `sway` units, and comes in again from below once it has left the top, so the title
// is never still. Everything follows the game clock (no randomness: the same run looks the same).
#include "platform/scene.h"

namespace qv {

class RisingBubble : public Component {
 public:
  float speed = 0.5f;    // world units a second upwards
  float sway = 0.25f;    // world units to each side
  float swayTime = 4.f;  // seconds of one sway
  float bottom = -8.f;   // where it comes in again
  float top = 8.f;       // where it leaves
  float phase = 0;       // seconds into the sway at the start

  // Before the first frame: the sway is measured from where the bubble was placed.
  void Start() override;
  // Every frame: up by speed x the frame time, across by the sway.
  void Update() override;

 private:
  float centreX_ = 0;
  float age_ = 0;
};

}  // namespace qv
