#pragma once
// Screen and layout value types shared by the renderer and the UI toolkit.
#include <algorithm>

#include "platform/math.h"

namespace qv {

// An axis-aligned rectangle: (x, y) is the lower-left corner in a y-up space (screen pixels or canvas units).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Half-open on the upper sides, so two rects that share an edge never both contain a point of it.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  static constexpr Rect FromMinMax(Vec2 a, Vec2 b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
  }
};

// Where a text sits inside its box (or around its anchor point when the box has no size).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A viewport in output pixels with the origin at the top-left corner, as the window reports them.
struct ViewportRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ViewportRect&) const = default;
};

}  // namespace qv
