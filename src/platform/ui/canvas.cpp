/*
 * Works out how many screen pixels one canvas unit takes, and from that the screen's size in
 * canvas units.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace qv {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  match = std::clamp(match, 0.f, 1.f);
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // Double width and half height at match 0.5: logs 1 and -1 blend to 0, giving factor 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor(ScreenSizeOf(scene()), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::canvasSize() const {
  return ScreenSizeOf(scene()) / scaleFactor();
}

}  // namespace qv
