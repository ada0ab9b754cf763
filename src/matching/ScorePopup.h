#pragma once
// The floating points label: it rises a little over its one-second life and fades out in its second half.
#include "platform/scene.h"

namespace qv {

class ScorePopup : public Component {
 public:
  float rise = 90;  // canvas units over the life
  float life = 1;   // seconds (the popup is removed after it)

  // Before the first frame on the canvas: notes where it starts, moved inside the screen if it is not.
  void Start() override;
  // Every frame: moves up and fades its texts.
  void Update() override;

 private:
  double startTime_ = 0;
  Vec2 startPosition_;
};

}  // namespace qv
