#pragma once
// A picture that swells a little and fades out over its life (the pot splash).
#include "platform/scene.h"

namespace qv {

class FadeAway : public Component {
 public:
  float life = 0.6f;    // seconds to fade out completely
  float growTo = 1.3f;  // scale reached at the end, from the object's scale at start
  float rise = 0.3f;    // world units moved up over the life

  // Before the first frame: notes the start.
  void Start() override;
  // Every frame: the scale, height and transparency of the moment.
  void Update() override;

 private:
  double startTime_ = 0;
  Vec2 startScale_{1, 1};
  Vec2 startPosition_;
};

}  // namespace qv
