#pragma once
// `butterfly`: a decoration that crosses the screen at a random height and is gone once it leaves the view or
// a flying shot touches it. It gives no points.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/vec3.h"

namespace qv {

class butterfly : public Component {
 public:
  Vec3 tempPosition;   // start of the flight
  Vec3 targetPrepare;  // end of the flight
  float startTime = 0;
  bool isPaused = false;            // copied from the turn controller when it starts
  bool arcadeMode = false;          // likewise: flies slower
  int32_t revertButterFly = 1;      // 1 flies from the right to the left, -1 the other way
  std::vector<std::string> frames;  // wing pictures shown in turn while it flies
  float flapInterval = 0.12f;

  static constexpr float kSpeed = 1, kArcadeSpeed = 0.3f;
  static constexpr float kStartX = 3, kRun = 18, kDepth = -20;
  static constexpr float kViewHalfWidth = 4;

  // Starts a flight to a point; also reachable as flyTo.
  void bounceTo(Vec3 pos);
  void flyTo(Vec3 pos) { bounceTo(pos); }

  // Before its first frame: copies the controller's flags, takes its side and height and sets off.
  void Start() override;
  // Every 0.02 s physics step: the flight, and removal once outside the view.
  void FixedUpdate() override;
  // Every frame: the wings flap.
  void Update() override;
  // After the physics step in which a trigger overlap began: a flying shot removes it.
  void OnTriggerEnter(Collider& other) override;

 private:
  bool flying_ = false;
};

}  // namespace qv
