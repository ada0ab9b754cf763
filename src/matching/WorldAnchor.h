#pragma once
// Keeps a UI element over a world object: each frame it is placed on its root canvas where the object (plus
// an offset) shows on the screen, and, when a world size is given, sized to cover that much of the world.
// The pot pictures and labels use it, so they stay over the pots' colliders on any screen.
#include <optional>

#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class Camera;

class WorldAnchor : public Component {
 public:
  Ref<GameObject> target;         // the world object to stay over
  Vec2 offset{0, 0};              // world units from the target's position
  std::optional<Vec2> worldSize;  // the element's size in world units; empty leaves the size alone

  // Before the first frame: finds the main camera and is placed at once, so the first frame drawn shows it
  // in place.
  void Start() override;
  // Every frame after sequences and tweens (after the field and the pots have moved): placed again.
  void LateUpdate() override;

 private:
  void Place();
  Ref<Camera> camera_;  // the main camera, looked up again only when it has gone
};

}  // namespace qv
