#pragma once
// The top line: a fixed horizontal line across the view near its top, placed for the two camera sizes that
// need it moved.
#include "platform/scene.h"

namespace qv {

class LineRenderer;

class RemainLine : public Component {
 public:
  Ref<LineRenderer> line;  // the line renderer on this object, found when the component starts

  // Before the first frame, with the main camera in place: moves the object for camera half-heights 5 and 6
  // and runs the line from x = -8 to 8 at the object's height.
  void Start() override;

  static constexpr float kHalfLength = 8.f;
};

}  // namespace qv
