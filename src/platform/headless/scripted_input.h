#pragma once
// Feeds the input from a script in world coordinates, as a finger would touch the screen: each point goes
// through the main camera to screen pixels. Used by `sim`, the bot and integration tests.
#include <optional>

#include "platform/input.h"
#include "platform/scene.h"

namespace qv {

class ScriptedInput {
 public:
  // How a script's points are read: world points, or world units of a camera that stays at the origin, so
  // the same point is the same place on the screen however far a moving camera (the map's) has scrolled.
  enum class Points { World, ScreenFixed };

  ScriptedInput(Scene& scene, Input& input, Points points = Points::World)
      : scene_(scene), input_(input), points_(points) {}

  // The screen point of a script's point through the scene's main camera; nothing without one.
  std::optional<Vec2> ToScreen(Vec2 point) const;
  // Each feeds one event for the next frame; false (and nothing fed) when the scene has no main camera.
  bool PointerDown(Vec2 world);
  bool PointerMove(Vec2 world);
  bool PointerUp(Vec2 world);
  void SetKey(Key key, bool down) { input_.FeedKey(key, down); }

 private:
  Scene& scene_;
  Input& input_;
  Points points_;
};

}  // namespace qv
