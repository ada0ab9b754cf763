#pragma once
// `bonus`: a floating pick-up that drifts across the field, slowly at first and then faster, and is gone once
// it leaves the view or a flying shot touches it. Its kind is read from its name: a "bonus_liana" pick-up
// touched by a shot switches the electric liana on; a "bonus_score" pick-up only disappears.
#include <cstdint>

#include "platform/scene.h"
#include "platform/vec3.h"

namespace qv {

class bonus : public Component {
 public:
  int32_t revertButterFly = 0;  // 1: enters on the right and drifts left; 0: the other way, mirrored
  Vec3 target;                  // where it drifts to
  float timed = 0;              // game time it started

  static constexpr float kStartX = 3, kRun = 8, kDepth = -10;
  static constexpr float kViewHalfWidth = 4;
  static constexpr float kDrift = 0.02f;  // the blend factor grows by this much a second
  static constexpr int kLowest = -2, kHighest = 4;

  // Before its first frame: notes the time, takes its height (score pick-ups) and its side.
  void Start() override;
  // Every frame: drifts toward the target; removed once outside the view.
  void Update() override;
  // After the physics step in which a trigger overlap began: a flying shot picks it up.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qv
