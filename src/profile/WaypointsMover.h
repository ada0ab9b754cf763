#pragma once
// `WaypointsMover`: walks the map's character along its path from one waypoint to another, forward or back,
// at `Speed` world units a second; on a curved path it follows the Catmull-Rom curve through the waypoints.
// A walk, once started, runs to its end: a second Move while walking is ignored.
#include <functional>

#include "platform/scene.h"
#include "profile/Path.h"

namespace qv {

class WaypointsMover : public Component {
 public:
  Ref<qv::Path> Path;
  float Speed = 5;

  // Starts a walk from the waypoint `from` to `to`; `finished` runs on arrival. False (nothing happens) while
  // a walk runs or when either waypoint is not on the path.
  bool Move(const GameObject* from, const GameObject* to, std::function<void()> finished);
  bool isWalking() const { return walking_; }

  // Every frame while walking: moves the character on by the frame time.
  void Update() override;

 private:
  void BeginSegment();
  void Arrive();
  void StepStraight(float dt);
  void StepCurved(float dt);

  bool walking_ = false;
  int current_ = 0;        // the waypoint the current segment starts from
  int final_ = 0;          // the waypoint the walk ends on
  int direction_ = 1;      // +1 forward along the list, -1 back
  float t_ = 0;            // curve parameter within the segment, 0..1
  float segmentTime_ = 0;  // seconds the segment takes at Speed
  std::function<void()> finished_;
};

}  // namespace qv
