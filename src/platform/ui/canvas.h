#pragma once
// A screen-space overlay: the root of UI elements. Its rect is the whole screen; one canvas unit is
// scaleFactor() screen px, blended from the width and height ratios to the reference resolution in log space
// (match 0 follows the width, 1 the height, 0.5 between). The canvas object's own transform is not used.
// A Canvas under another canvas is laid out as an ordinary element of it.
#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class Canvas : public Component {
 public:
  using ListedAs = Canvas;  // the UI finds every canvas on the scene's list

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases draw in this order, ties by creation order; all after the world

  float scaleFactor() const;  // screen px per canvas unit
  Vec2 canvasSize() const;    // the screen in canvas units

  static float ScaleFactorFor(Vec2 screenPx, Vec2 reference, float match);
};

}  // namespace qv
