#pragma once
// A text placed in the world (labels on map nodes): its anchor point sits at the object's position.
#include <string>

#include "platform/render/drawable.h"

namespace qv {

class TextMesh : public Drawable {
 public:
  std::string text;            // UTF-8; "\n" breaks lines
  float characterSize = 0.5f;  // font size in world units, scaled by the object's lossy scale (y)
  Color color = Color::White();
  bool bold = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;

  // In the render pass, while active and enabled.
  void Draw(Painter& painter, const WorldView& view) const override;
};

}  // namespace qv
