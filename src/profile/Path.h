#pragma once
// `Path`: the character's road on the map, an ordered list of waypoint objects (the nodes' standing points),
// walked straight from one to the next or along a Catmull-Rom curve through them.
#include <vector>

#include "platform/scene.h"

namespace qv {

class Path : public Component {
 public:
  std::vector<Ref<GameObject>> waypoints;
  bool IsCurved = true;

  int count() const { return static_cast<int>(waypoints.size()); }
  // The waypoint's place in the list; -1 when it is not on the path.
  int IndexOf(const GameObject* waypoint) const;
  // The world position of the waypoint at the index, clamped to the list (the origin for an empty path).
  Vec2 PositionAt(int index) const;
};

}  // namespace qv
