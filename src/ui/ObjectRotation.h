#pragma once
// `ObjectRotation`: a decoration that turns its object about the screen's z axis by `spinSpeed` degrees a
// second (clockwise for a negative speed).
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class ObjectRotation : public Component {
 public:
  int32_t spinSpeed = -15;
  // Every frame: turns by spinSpeed x the frame time.
  void Update() override;
};

}  // namespace qv
