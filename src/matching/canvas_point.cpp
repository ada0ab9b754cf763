/*
 * Takes the camera's screen point from the middle of the screen and divides by the canvas scale:
 * at scale 2 on a 1000 × 800 screen, (700, 400) becomes (100, 0).
 */
#include "matching/canvas_point.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace qv {

Vec2 WorldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec2 world) {
  const Vec2 screen = camera.WorldToScreenPoint(world);
  const Vec2 centre = ScreenSizeOf(canvas.scene()) / 2;
  return (screen - centre) / canvas.scaleFactor();
}

Vec2 WorldToCanvasPoint(const Canvas& canvas, Vec2 world) {
  const Camera* camera = Camera::Main(canvas.scene());
  return camera ? WorldToCanvasPoint(*camera, canvas, world) : world;
}

}  // namespace qv
