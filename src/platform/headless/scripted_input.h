#pragma once
// Feeds the input from a script in world coordinates, as a finger would touch the screen: each point goes
// through the main camera to screen pixels. Used by `sim`, the bot and integration tests.
#include <optional>

#include "platform/input.h"
#include "platform/scene.h"

namespace qv {

class ScriptedInput {
 public:
  ScriptedInput(Scene& scene, Input& input) : scene_(scene), input_(input) {}

  // The screen point of a world point through the scene's main camera; nothing without one.
  std::optional<Vec2> ToScreen(Vec2 world) const;
  // Each feeds one event for the next frame; false (and nothing fed) when the scene has no main camera.
  bool PointerDown(Vec2 world);
  bool PointerMove(Vec2 world);
  bool PointerUp(Vec2 world);
  void SetKey(Key key, bool down) { input_.FeedKey(key, down); }

 private:
  Scene& scene_;
  Input& input_;
};

}  // namespace qv
