/*
 * Each pointer call maps its point through ToScreen at the moment of the call, so the camera's
 * place then decides the pixel that is fed.
 */
#include "platform/headless/scripted_input.h"

#include "platform/render.h"

namespace qv {

std::optional<Vec2> ScriptedInput::ToScreen(Vec2 point) const {
  Camera* camera = Camera::Main(scene_);
  if (!camera) return std::nullopt;
  // With the camera at (0, 12), the ScreenFixed point (1, 2) becomes world (1, 14).
  const Vec2 world = points_ == Points::ScreenFixed ? point + camera->gameObject().position() : point;
  return camera->WorldToScreenPoint(world);
}

bool ScriptedInput::PointerDown(Vec2 world) {
  auto screen = ToScreen(world);
  if (screen) input_.FeedPointerDown(*screen);
  return screen.has_value();
}

bool ScriptedInput::PointerMove(Vec2 world) {
  auto screen = ToScreen(world);
  if (screen) input_.FeedPointerMove(*screen);
  return screen.has_value();
}

bool ScriptedInput::PointerUp(Vec2 world) {
  auto screen = ToScreen(world);
  if (screen) input_.FeedPointerUp(*screen);
  return screen.has_value();
}

}  // namespace qv
