#pragma once
// Where UI elements sit on the screen: one walk of a canvas tree, shared by drawing, hit testing and
// RectTransform::ScreenRect. An element's local space has its pivot at the origin and canvas units as units;
// screen = origin + scale * local (component-wise).
#include <functional>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/render/painter.h"
#include "platform/render/rect.h"

namespace qv {

class Scene;
class GameObject;
class Canvas;

struct UiPlacement {
  Vec2 origin;  // screen px of the element's pivot
  Vec2 scale;   // screen px per canvas unit along x and y (the canvas scale times the local scales)
  Rect rect;    // the element's rect relative to its pivot, canvas units

  Rect ScreenRect() const;
  Vec2 ToScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
};

// The root canvas placement: the whole screen, origin at its centre.
UiPlacement CanvasPlacement(const Canvas& canvas);
// A child's placement inside its parent's.
UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child);
// The root canvas an object is laid out in: the top-most ancestor-or-self with a Canvas. Null outside the UI.
Canvas* RootCanvasOf(const GameObject& object);
// The object's placement under its root canvas; nothing outside the UI.
std::optional<UiPlacement> PlacementOf(const GameObject& object);

// Active, enabled root canvases in drawing order (sortingOrder, then creation order).
std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
// Visits every active object under the active root canvases in drawing order (the canvas objects included).
void ForEachUiObject(const Scene& scene, const std::function<void(GameObject&, const UiPlacement&)>& visit);
// Draws every active, enabled Graphic of the UI in drawing order.
void DrawCanvases(const Scene& scene, Painter& painter);

}  // namespace qv
