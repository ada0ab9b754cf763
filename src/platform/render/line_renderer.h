#pragma once
// A thick polyline. The width runs from startWidth at the first point to endWidth at the last, by length
// along the line; widths are world units and do not scale with the object.
#include <vector>

#include "platform/render/drawable.h"

namespace qv {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec2> points;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;  // else the points are in the object's local space

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPosition(int index, Vec2 point);  // grows the list when needed

  // In the render pass, while active and enabled.
  void Draw(Painter& painter, const WorldView& view) const override;
};

// Triangles of a thick polyline in screen px (mitred joins, limited so sharp turns stay short). Empty for
// fewer than two distinct points.
void BuildPolylineGeometry(const std::vector<Vec2>& screenPoints, float startWidthPx, float endWidthPx,
                           Color color, std::vector<GeometryVertex>& vertices, std::vector<int>& indices);

}  // namespace qv
