/*
 * Walks its object along the path from one waypoint to another. Move checks both ends and sets up
 * the first segment, Update advances by frame time, and Arrive sets the final position before
 * running the caller's action. `current_` is the last waypoint passed and `direction_` the step to
 * the next, so both ways along the path share the same code.
 */
#include "profile/WaypointsMover.h"

#include <utility>

#include "profile/SplineCurve.h"

namespace qv {

bool WaypointsMover::Move(const GameObject* from, const GameObject* to, std::function<void()> finished) {
  const qv::Path* path = Path.get();
  if (walking_ || !path) return false;
  const int start = path->IndexOf(from);
  const int target = path->IndexOf(to);
  if (start < 0 || target < 0) return false;
  gameObject().SetPosition(path->PositionAt(start));
  finished_ = std::move(finished);
  current_ = start;
  final_ = target;
  direction_ = start < target ? 1 : -1;
  // No walk is needed, so the action runs inside this call, before Move returns.
  if (start == target) {
    Arrive();
    return true;
  }
  walking_ = true;
  t_ = 0;
  BeginSegment();
  return true;
}

void WaypointsMover::BeginSegment() {
  const qv::Path& path = *Path;
  // The straight distance times curved segments too: 3 units at speed 2 take 1.5 seconds.
  const float length = Distance(path.PositionAt(current_), path.PositionAt(current_ + direction_));
  segmentTime_ = Speed > 0 ? length / Speed : 0;
}

void WaypointsMover::Arrive() {
  walking_ = false;
  if (const qv::Path* path = Path.get()) gameObject().SetPosition(path->PositionAt(final_));
  // The action may start the next walk.
  if (auto finished = std::exchange(finished_, nullptr)) finished();
}

void WaypointsMover::Update() {
  if (!walking_) return;
  if (!Path) {
    walking_ = false;
    return;
  }
  const float dt = scene().time().deltaTime;
  if (Path->IsCurved)
    StepCurved(dt);
  else
    StepStraight(dt);
}

void WaypointsMover::StepStraight(float dt) {
  // Distance left for this frame: with 2 units and a gap of 1.5, the other 0.5 goes into the next
  // segment.
  float budget = Speed * dt;
  Vec2 at = gameObject().position();
  while (walking_) {
    const Vec2 next = Path->PositionAt(current_ + direction_);
    const float gap = Distance(at, next);
    if (gap > budget) {
      gameObject().SetPosition(at + (next - at) * (budget / gap));
      return;
    }
    budget -= gap;
    at = next;
    current_ += direction_;
    if (current_ == final_) Arrive();
  }
}

void WaypointsMover::StepCurved(float dt) {
  // A segment of no length (two waypoints on one spot) is crossed at once rather than divided by.
  t_ += segmentTime_ > 0 ? dt / segmentTime_ : 1;
  while (t_ >= 1) {
    t_ -= 1;
    current_ += direction_;
    if (current_ == final_) {
      Arrive();
      return;
    }
    // Taken before BeginSegment replaces `segmentTime_`: 0.2 s left over becomes t 0.4 in a 0.5 s
    // segment.
    const float left = t_ * segmentTime_;
    BeginSegment();
    t_ = segmentTime_ > 0 ? left / segmentTime_ : 1;
  }
  const qv::Path& path = *Path;
  const int d = direction_;
  // PositionAt clamps, so the first and last waypoints stand in for the neighbours missing beyond
  // them.
  gameObject().SetPosition(SplineCurve::GetPoint(path.PositionAt(current_ - d), path.PositionAt(current_),
                                                 path.PositionAt(current_ + d),
                                                 path.PositionAt(current_ + 2 * d), t_));
}

}  // namespace qv
