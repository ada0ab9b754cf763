#pragma once
// `SceneFadeIn`: every scene comes in from a dark screen over a short moment instead of a hard cut. It sits
// on a full-screen shade over the scene's canvases (below the ad cards and notices) that takes no pointer, so
// the scene is usable from its first frame; the shade clears over `seconds` and then hides itself.
#include "platform/scene.h"

namespace qv {

class SceneFadeIn : public Component {
 public:
  static constexpr float kSeconds = 0.25f;
  float seconds = kSeconds;

  // Every frame: the shade clears a little, and hides once clear.
  void Update() override;

 private:
  float age_ = 0;
};

// Puts the fade over the scene being built.
void AddSceneFadeIn(Scene& scene);

}  // namespace qv
