#pragma once
// `AutoDestroy`: 3 seconds after its object is shown, hides it again (a notice that goes by itself).
#include "platform/scene.h"

namespace qv {

class AutoDestroy : public Component {
 public:
  static constexpr float kShownSeconds = 3;
  // Each time the object is shown: the hide is timed.
  void OnEnable() override;
};

}  // namespace qv
