/*
 * Turns a list of points into a triangle mesh in screen pixels. Draw maps the points and both
 * widths to pixels, then BuildPolylineGeometry emits one pair of vertices per distinct point and
 * two triangles between neighbouring pairs. The painter is called only when triangles came out.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

namespace qv {

void LineRenderer::SetPosition(int index, Vec2 point) {
  if (index < 0) return;
  // New slots in between get default points: index 4 on a list of two also creates points 2 and 3.
  if (static_cast<size_t>(index) >= points.size()) points.resize(static_cast<size_t>(index) + 1);
  points[static_cast<size_t>(index)] = point;
}

void LineRenderer::Draw(Painter& painter, const WorldView& view) const {
  if (points.size() < 2 || color.a <= 0) return;
  std::vector<Vec2> screen;
  screen.reserve(points.size());
  for (Vec2 p : points)
    screen.push_back(view.WorldToScreen(useWorldSpace ? p : gameObject().TransformPoint(p)));
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
  BuildPolylineGeometry(screen, startWidth * view.pixelsPerUnit, endWidth * view.pixelsPerUnit, color,
                        vertices, indices);
  if (!indices.empty()) painter.FillGeometry(vertices, indices);
}

namespace {
Vec2 Perpendicular(Vec2 v) {
  return {-v.y, v.x};
}
}  // namespace

void BuildPolylineGeometry(const std::vector<Vec2>& screenPoints, float startWidthPx, float endWidthPx,
                           Color color, std::vector<GeometryVertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  // Repeated points would give no direction.
  std::vector<Vec2> pts;
  // The distance is taken to the last point kept, so points closer than 0.0001 px to it are
  // dropped.
  for (Vec2 p : screenPoints)
    if (pts.empty() || (p - pts.back()).SqrLength() > 1e-8f) pts.push_back(p);
  if (pts.size() < 2) return;

  // Length from the start to each point. At least two distinct points remain, so the total is
  // above zero and can divide below.
  std::vector<float> along(pts.size(), 0.f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  float total = along.back();

  for (size_t i = 0; i < pts.size(); ++i) {
    // Widths of 4 to 8 px give 5 px a quarter of the way along, so half of it is 2.5.
    float halfWidth = (startWidthPx + (endWidthPx - startWidthPx) * (along[i] / total)) / 2;
    Vec2 before = i > 0 ? Perpendicular((pts[i] - pts[i - 1]).Normalized()) : Vec2{};
    Vec2 after = i + 1 < pts.size() ? Perpendicular((pts[i + 1] - pts[i]).Normalized()) : Vec2{};
    Vec2 normal = i == 0 ? after : (i + 1 == pts.size() ? before : (before + after).Normalized());
    float reach = halfWidth;
    if (i > 0 && i + 1 < pts.size()) {
      // A mitre keeps both edges parallel to their segments; past twice the width it would spike, so cap it.
      if (normal.SqrLength() < 0.5f) normal = before;  // the line turns straight back
      // Cosine of half the turn: a right angle gives 0.71 and a reach of 1.41 half widths. The
      // floor of 0.5 stops the reach at two half widths, met at a turn of 120 degrees.
      float cosHalf = Dot(normal, before);
      reach = halfWidth / std::max(cosHalf, 0.5f);
    }
    vertices.push_back({pts[i] + normal * reach, color});
    vertices.push_back({pts[i] - normal * reach, color});
  }
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
    int a = 2 * i;
    // Vertices 2i and 2i + 1 belong to point i, so segment 1 uses 2, 3, 4 and 3, 5, 4.
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace qv
