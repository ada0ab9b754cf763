#pragma once
// The map camera's size for the common phone screens: the height-to-width ratio, rounded to two decimals,
// picks the orthographic half-height from a table; other ratios leave the camera as it is.
#include <optional>

#include "platform/scene.h"

namespace qv {

class CameraSize : public Component {
 public:
  // Before the first frame, only in the scene "map": sizes the camera on this object.
  void Start() override;

  // The half-height for a screen of that size, or nothing when its ratio is not in the table.
  static std::optional<float> SizeForScreen(float width, float height);
};

}  // namespace qv
