#pragma once
// Something drawn inside a canvas (images, texts), in hierarchy order: parent before children, children in
// order.
#include "platform/render/painter.h"
#include "platform/scene.h"
#include "platform/ui/ui_layout.h"

namespace qv {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits (and so blocks what lies below)
  // Multiplied into color when drawn: a Button's pressed and disabled looks.
  Color stateTint = Color::White();

  Color drawColor() const;
  // In the render pass, for an active and enabled graphic under an active canvas.
  virtual void DrawUi(Painter& painter, const UiPlacement& placement) const = 0;
};

}  // namespace qv
