/*
 * Crawls a dot between the two points that DrawLine::PlaceRun assigns; equal points mark the last
 * dot.
 */
#include "shooter/LinePoint.h"

#include "shooter/DrawLine.h"

namespace qv {

void LinePoint::Start() {
  gameObject().SetPosition(DrawLine::waypoints[0]);
  ++nextWayPoint;
}

void LinePoint::Update() {
  if (startPoint == nextPoint) {
    gameObject().SetActive(false);
    return;
  }
  const float dt = scene().time().deltaTime;
  timeLerped += dt;
  const Vec2 here = gameObject().position();
  const Vec2 toNext = nextPoint - here;
  const float step = speed * dt;
  // A 0.02 s frame at speed 5 steps 0.1 units; a gap no longer than that counts as arrival,
  // preventing overshoot.
  if (toNext.Length() <= step) {
    gameObject().SetPosition(startPoint);  // reached the next dot: back to its own place
    nextWayPoint = 0;
  } else {
    gameObject().SetPosition(here + toNext.Normalized() * step);
  }
}

}  // namespace qv
