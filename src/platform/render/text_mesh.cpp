/*
 * Draws a world text as a screen text anchored at its object's position, skipping invisible ones
 * and those under one pixel high.
 */
#include "platform/render/text_mesh.h"

#include <cmath>

namespace qv {

void TextMesh::Draw(Painter& painter, const WorldView& view) const {
  if (text.empty() || color.a <= 0) return;
  float pixels = characterSize * std::fabs(gameObject().lossyScale().y) * view.pixelsPerUnit;
  if (pixels < 1) return;
  Vec2 at = view.WorldToScreen(gameObject().position());
  TextDraw draw;
  // Must outlive DrawText, as draw.text may point into it.
  std::string cut;
  draw.text = DrawnPart(text, cut);
  draw.pixelSize = static_cast<int>(std::lround(pixels));
  draw.bold = bold;
  draw.box = {at.x, at.y, 0, 0};
  draw.alignment = anchor;
  draw.color = color;
  painter.DrawText(draw);
}

}  // namespace qv
