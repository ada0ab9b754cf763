#pragma once
// A UI text (SDL2_ttf, DejaVu Sans), wrapped to its rect's width (or, with fitWidth, shrunk to it on one
// line) and aligned in its rect. Lines that do not
// fit the rect's height run over it. A text is rendered once per (text, size, style) and then drawn from the
// cache; changing its colour does not render it again.
#include <optional>
#include <string>

#include "platform/ui/graphic.h"

namespace qv {

class Text : public Graphic {
 public:
  std::string text;  // UTF-8; "\n" breaks lines
  // The most of `text` that is drawn (as of every text on screen); the rest is left out, with an ellipsis
  // where it was cut.
  static constexpr size_t kMaxDrawnBytes = kMaxDrawnTextBytes;
  float fontSize = 40;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::optional<Color> outline;  // drawn around the glyphs when set
  float outlineWidth = 2;        // canvas units
  // One line that shrinks to the rect's width instead of wrapping (for words on ribbons and buttons).
  bool fitWidth = false;

  Text() {
    color = Color::Black();
    raycastTarget = false;  // labels do not block the pointer unless asked to
  }
  explicit Text(std::string content) : Text() { text = std::move(content); }

  // In the render pass, in hierarchy order.
  void DrawUi(Painter& painter, const UiPlacement& placement) const override;
};

}  // namespace qv
