#include "app/sim_limits.h"

#include <cmath>
#include <cstdio>

#include "platform/render.h"

namespace qv::app {

std::string NumberText(double value) {
  char text[64];
  if (std::fabs(value) >= 1e15 || (value != 0 && std::fabs(value) < 1e-4))
    std::snprintf(text, sizeof text, "%g", value);
  else
    std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  if (out.find('.') != std::string::npos && out.find('e') == std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::optional<std::string> OffScreenProblem(const Scene& scene, Vec2 world) {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return std::nullopt;
  const WorldView view = camera->view();
  if (!(view.pixelsPerUnit > 0)) return std::nullopt;
  const Vec2 half = view.screenSize / (2 * view.pixelsPerUnit);
  // The sim's points are screen-fixed: units of the main camera as if it stood at the origin.
  const Vec2 low = -half, high = half;
  // A point on the very edge is still on the screen, and so are the x of -4 and 4 scripts name for the sides.
  constexpr float kEdge = 0.01f;
  if (world.x >= low.x - kEdge && world.x <= high.x + kEdge && world.y >= low.y - kEdge &&
      world.y <= high.y + kEdge)
    return std::nullopt;
  return "the point " + NumberText(world.x) + " " + NumberText(world.y) +
         " is off the screen: a finger reaches x " + NumberText(low.x) + ".." + NumberText(high.x) + ", y " +
         NumberText(low.y) + ".." + NumberText(high.y);
}

}  // namespace qv::app
