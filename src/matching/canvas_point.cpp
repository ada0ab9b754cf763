#include "matching/canvas_point.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace qv {

Vec2 WorldToCanvasPoint(const Canvas& canvas, Vec2 world) {
  const Camera* camera = Camera::Main(canvas.scene());
  if (!camera) return world;
  const Vec2 screen = camera->WorldToScreenPoint(world);
  const Vec2 centre = ScreenSizeOf(canvas.scene()) / 2;
  return (screen - centre) / canvas.scaleFactor();
}

}  // namespace qv
