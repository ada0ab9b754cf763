#pragma once
// What the renderer draws in the world pass (sprites, lines, world texts): drawn back to front by sorting
// layer, then sortingOrder, then creation order.
#include <string>

#include "platform/render/painter.h"
#include "platform/scene.h"

namespace qv {

class Drawable : public Component {
 public:
  using ListedAs = Drawable;  // the renderer finds every drawable on the scene's list

  std::string sortingLayer =
      "Default";         // a name from Renderer::SetSortingLayers; unknown names draw as "Default"
  int sortingOrder = 0;  // higher draws on top within a layer

  // In the render pass after the late steps, only while active and enabled; the view is the main camera's.
  virtual void Draw(Painter& painter, const WorldView& view) const = 0;
};

}  // namespace qv
