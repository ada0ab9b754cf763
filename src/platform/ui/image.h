#pragma once
// A picture stretched over its rect, or a solid colour rect when it has no sprite.
#include <string>

#include "platform/ui/graphic.h"

namespace qv {

class Image : public Graphic {
 public:
  std::string sprite;           // a name from the sprite library; empty draws a solid rect of `color`
  float fillAmount = 1;         // 0..1: only this fraction from the left is drawn (progress bars)
  bool preserveAspect = false;  // fit the picture inside the rect, centred, at its own aspect

  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

  // Sizes the rect to the picture: 1 canvas unit per SVG px, so art drawn for the 1080 x 1920 reference
  // screen shows at its drawn size there. Adds a RectTransform if the object has none. Does nothing without a
  // renderer.
  void SetNativeSize();

  // In the render pass, in hierarchy order.
  void DrawUi(Painter& painter, const UiPlacement& placement) const override;
};

}  // namespace qv
