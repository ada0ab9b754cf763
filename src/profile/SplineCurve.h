#pragma once
// `SplineCurve`: the Catmull-Rom curve the character walks along and the map's path stones follow. The curve
// through p1 and p2 leaves p1 heading from p0 towards p2 and reaches p2 heading from p1 towards p3, so a path
// of such segments bends smoothly through every waypoint.
#include "platform/math.h"

namespace qv {

struct SplineCurve {
  // The point at t (0 at p1, 1 at p2) of the segment between p1 and p2.
  static Vec2 GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
};

}  // namespace qv
