#pragma once
// A flame that flickers: its height and width wobble around its scale at start, out of step with its
// neighbours (the fire effect of a doubled combo).
#include "platform/scene.h"

namespace qv {

class Flicker : public Component {
 public:
  float amount = 0.12f;  // fraction of the scale the flame wobbles by
  float speed = 9;       // radians per second
  float phase = 0;       // start of the wobble, so flames side by side differ

  // Before the first frame: notes the scale to wobble around.
  void Start() override;
  // Every frame while shown: the wobble of the moment.
  void Update() override;

 private:
  Vec2 baseScale_{1, 1};
};

}  // namespace qv
