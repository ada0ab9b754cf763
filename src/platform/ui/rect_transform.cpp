/*
 * Reads an element's rectangle from the shared layout code, computed afresh at each call, and
 * creates elements with a RectTransform in place.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/ui_layout.h"

namespace qv {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With full anchors a zero sizeDelta means the parent's exact size; localPosition is kept and
  // still offsets the element.
  sizeDelta = {0, 0};
}

Rect RectTransform::rect() const {
  auto placement = PlacementOf(gameObject());
  // Without a canvas there is no anchor box, so sizeDelta alone is the size.
  return placement ? placement->rect
                   : Rect{-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::ScreenRect() const {
  auto placement = PlacementOf(gameObject());
  return placement ? placement->ScreenRect() : Rect{};
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

GameObject& RectTransform::CreateElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                                         Vec2 position) {
  GameObject& o = scene.CreateObject(name, &parent);
  RectTransform& rect = Of(o);
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return o;
}

}  // namespace qv
