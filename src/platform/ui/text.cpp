/*
 * Turns a text element into a draw request in screen pixels, skipping it when it is empty,
 * transparent or under one pixel high.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace qv {

void Text::DrawUi(Painter& painter, const UiPlacement& placement) const {
  Color tint = drawColor();
  if (text.empty() || tint.a <= 0) return;
  float pixels = fontSize * std::fabs(placement.scale.y);
  if (pixels < 1) return;
  TextDraw draw;
  std::string cut;
  draw.text = DrawnPart(text, cut);
  draw.pixelSize = static_cast<int>(std::lround(pixels));
  draw.bold = bold;
  draw.box = placement.ScreenRect();
  draw.alignment = alignment;
  draw.wrap = true;
  draw.fitWidth = fitWidth;
  draw.color = tint;
  if (outline) {
    draw.outline = true;
    draw.outlineColor = *outline;
    // Outline width 2 at scale 0.2 is 0.4 px and rounds to 0; the minimum of 1 keeps it visible.
    draw.outlinePixels =
        std::max(1, static_cast<int>(std::lround(outlineWidth * std::fabs(placement.scale.y))));
  }
  painter.DrawText(draw);
}

}  // namespace qv
