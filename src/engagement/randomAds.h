#pragma once
// `randomAds`: the cross-promotion panel. It holds three promotion panels (its first three children, each
// promoting one of the game's own features); when it starts all three are hidden, one of them is drawn (1, 2
// or 3, equally likely, logged as "random are: N") and shown alone on the next frame. Its link handlers do
// nothing.
#include "platform/scene.h"

namespace qv {

class randomAds : public Component {
 public:
  int shownPanel = 0;  // 1..3 once drawn

  // Once: hides the panels, draws one and shows it on the next frame.
  void Start() override;
  void Link1() {}
  void Link2() {}
  void Link3() {}

  // Builds the panel with its three promotions under a canvas object, at `position`.
  static GameObject& Build(Scene& scene, GameObject& parent, Vec2 position);

 private:
  Routine ShowDrawn();
};

}  // namespace qv
