#pragma once
// One dot of the aim guide. It crawls from its own place toward the next dot's and jumps back, so the dotted
// line seems to flow; the last dot of a run (nowhere to crawl) hides itself.
#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class LinePoint : public Component {
 public:
  int nextWayPoint = 0;
  float timeToLerp = 5;
  float timeLerped = 0;
  float speed = 5;  // units per second
  Vec2 startPoint, nextPoint;

  // The first time the dot is shown: it starts from the launch point (DrawLine::waypoints[0]).
  void Start() override;
  // Every frame while shown, after the guide has placed it: one step of the crawl.
  void Update() override;
};

}  // namespace qv
