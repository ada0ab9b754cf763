/*
 * Evaluates one curve segment as a cubic in t.
 */
#include "profile/SplineCurve.h"

namespace qv {

Vec2 SplineCurve::GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 only p1 is left, at t = 1 only p2.
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

}  // namespace qv
