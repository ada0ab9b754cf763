#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/utf8.h"

namespace qv {

void Text::DrawUi(Painter& painter, const UiPlacement& placement) const {
  Color tint = drawColor();
  if (text.empty() || tint.a <= 0) return;
  float pixels = fontSize * std::fabs(placement.scale.y);
  if (pixels < 1) return;
  TextDraw draw;
  // A label is a few lines: a longer text (a file's, a script's) would stall the frame in wrapping it.
  std::string cut;
  if (text.size() > kMaxDrawnBytes) cut = std::string(Utf8Prefix(text, kMaxDrawnBytes)) + "\u2026";
  draw.text = cut.empty() ? std::string_view(text) : std::string_view(cut);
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
    draw.outlinePixels =
        std::max(1, static_cast<int>(std::lround(outlineWidth * std::fabs(placement.scale.y))));
  }
  painter.DrawText(draw);
}

}  // namespace qv
