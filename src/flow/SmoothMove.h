#pragma once
// `SmoothMove`, on the target star of a Vertical level: each star counts one freed place of the top row. A
// star made while play runs flies up and over to the HUD's target counter and goes; one made while the level
// is being built stays where it is.
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/vec3.h"

namespace qv {

class SmoothMove : public Component {
 public:
  Vec3 targetPos;  // set on the template: where the HUD target counter sits, in the world

  // Before the star's first frame: it joins the field container "-Meshes", counts itself, and starts its
  // flight when the state is Playing.
  void Start() override;
  // Every frame of the flight: the star follows its curves; once they are run through it is removed.
  void Update() override;

  bool flying() const { return flying_; }

 private:
  AnimationCurve x_, y_;
  double startTime_ = 0;
  float speed_ = 0;
  bool flying_ = false;
};

}  // namespace qv
