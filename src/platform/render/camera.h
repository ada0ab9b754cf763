#pragma once
// An orthographic camera centred on its object's world position. Its rotation and scale are not used.
#include "platform/math.h"
#include "platform/render/painter.h"
#include "platform/scene.h"

namespace qv {

class Camera : public Component {
 public:
  float orthographicSize = 5;                    // half the view height in world units
  Color backgroundColor = Color::Rgb(0x314D79);  // the screen is cleared with it

  // The screen's width / height (the game's screen, not the window).
  float aspect() const;
  float pixelsPerUnit() const;
  // Screen px (origin bottom-left, y up) <-> world units.
  Vec2 ScreenToWorldPoint(Vec2 screenPx) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  WorldView view() const;

  // The active, enabled camera on an object tagged "MainCamera", else the first active, enabled camera.
  static Camera* Main(const Scene& scene);
};

}  // namespace qv
