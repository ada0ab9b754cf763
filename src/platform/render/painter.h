#pragma once
// The drawing primitives the renderer offers to what it draws. Every position and size is in screen pixels of
// the game's screen, origin at the bottom-left, y up; the painter maps them to its target.
#include <span>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/render/rect.h"
#include "platform/utf8.h"

namespace qv {

// A text on screen is a few lines: of a longer one (a file's, a script's) the start is drawn, ending in "…",
// since wrapping all of it would stall the frame. `storage` holds the cut text while the draw uses it.
inline constexpr size_t kMaxDrawnTextBytes = 2000;
inline std::string_view DrawnPart(std::string_view text, std::string& storage) {
  if (text.size() <= kMaxDrawnTextBytes) return text;
  storage.assign(Utf8Prefix(text, kMaxDrawnTextBytes)).append("\u2026");
  return storage;
}

struct SpriteDraw {
  std::string_view sprite;  // a name from the sprite library
  Vec2 center;              // screen px
  Vec2 size;                // screen px, both positive
  float rotation = 0;       // degrees, counter-clockwise
  bool flipX = false, flipY = false;
  Color tint = Color::White();
  Rect source{0, 0, 1,
              1};  // the part of the picture to draw, as fractions (origin bottom-left); fills crop this
};

struct TextDraw {
  std::string_view text;  // UTF-8; "\n" breaks lines
  int pixelSize = 0;      // font size in screen px
  bool bold = false;
  Rect box;  // screen px; a zero-size box is an anchor point
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;  // wrap to the box width
  // One line, drawn smaller (never larger) than pixelSize where it would be wider than the box: a word on a
  // ribbon fits its ribbon whatever its length, instead of breaking.
  bool fitWidth = false;
  Color color = Color::White();
  bool outline = false;
  Color outlineColor = Color::Black();
  int outlinePixels = 1;
};

struct GeometryVertex {
  Vec2 position;  // screen px
  Color color;
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual Vec2 screenSize() const = 0;
  // Native size of a sprite in world units (100 SVG px per unit); a missing sprite is 1 x 1.
  virtual Vec2 SpriteNativeSize(std::string_view sprite) = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void FillRect(const Rect& screen, Color color) = 0;
  // Triangles: every three indices make one.
  virtual void FillGeometry(std::span<const GeometryVertex> vertices, std::span<const int> indices) = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
};

// How the main camera maps the world to the screen for one frame.
struct WorldView {
  Vec2 cameraPosition;
  float pixelsPerUnit = 1;
  Vec2 screenSize;
  Vec2 WorldToScreen(Vec2 world) const { return (world - cameraPosition) * pixelsPerUnit + screenSize / 2; }
};

}  // namespace qv
