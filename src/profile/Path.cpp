/*
 * Finds waypoints by object and gives their positions by index.
 */
#include "profile/Path.h"

#include <algorithm>

namespace qv {

int Path::IndexOf(const GameObject* waypoint) const {
  if (!waypoint) return -1;
  for (int i = 0; i < count(); ++i)
    if (waypoints[static_cast<size_t>(i)].get() == waypoint) return i;
  return -1;
}

// Clamping lets a curve ask for neighbours past either end: index -1 gives the first waypoint.
Vec2 Path::PositionAt(int index) const {
  if (waypoints.empty()) return {};
  const GameObject* point = waypoints[static_cast<size_t>(std::clamp(index, 0, count() - 1))].get();
  return point ? point->position() : Vec2{};
}

}  // namespace qv
