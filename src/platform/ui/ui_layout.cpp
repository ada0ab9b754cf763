/*
 * Computes where elements land on the screen by carrying a placement from the root canvas down to
 * each child. PlacementOf does it for one object by climbing to the canvas and coming back down;
 * ForEachUiObject does it for whole trees, with the root canvases sorted first. Both go through
 * CanvasPlacement and ChildPlacement, so drawing and hit tests agree on positions. Nothing is
 * cached: each call reads the current transforms.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace qv {

Rect UiPlacement::ScreenRect() const {
  return Rect::FromMinMax(ToScreen(rect.min()), ToScreen(rect.max()));
}

UiPlacement CanvasPlacement(const Canvas& canvas) {
  // On a 540 x 960 screen with the 1080 x 1920 reference, s is 0.5, the origin is (270, 480) and
  // the rect runs from (-540, -960) to (540, 960).
  Vec2 screen = ScreenSizeOf(canvas.scene());
  float s = canvas.scaleFactor();
  Vec2 size = screen / s;
  return {screen / 2, {s, s}, {-size.x / 2, -size.y / 2, size.x, size.y}};
}

UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child) {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (const auto* r = child.GetComponent<RectTransform>()) {
    anchorMin = r->anchorMin;
    anchorMax = r->anchorMax;
    pivot = r->pivot;
    sizeDelta = r->sizeDelta;
  }
  const Rect& p = parent.rect;
  Vec2 lowAnchor{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  Vec2 highAnchor{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  // Parent width 1000, anchors 0 and 1 and sizeDelta -40 give 960; with both anchors equal the box
  // is 0 and sizeDelta is the whole size.
  Vec2 size = highAnchor - lowAnchor + sizeDelta;
  Vec2 reference{lowAnchor.x + (highAnchor.x - lowAnchor.x) * pivot.x,
                 lowAnchor.y + (highAnchor.y - lowAnchor.y) * pivot.y};
  Vec2 pivotInParent = reference + child.localPosition();
  Vec2 localScale = child.localScale();
  UiPlacement out;
  out.origin = parent.ToScreen(pivotInParent);
  out.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  out.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return out;
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // The climb goes on past the first canvas found, so the top-most wins and nested ones count as
  // elements.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

std::optional<UiPlacement> PlacementOf(const GameObject& object) {
  Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent()) chain.push_back(o);
  UiPlacement placement = CanvasPlacement(*canvas);
  // Placed from the top down, as each step needs its parent's result; the canvas object itself has
  // an empty chain.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = ChildPlacement(placement, **it);
  return placement;
}

std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> roots;
  scene.ForEachListed<Canvas>([&](Canvas& c) {
    // A canvas nested under a disabled root is not drawn on its own, since its root is still the
    // disabled one.
    if (c.enabled() && RootCanvasOf(c.gameObject()) == &c) roots.push_back(&c);
  });
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().creationRank() < b->gameObject().creationRank();
  });
  return roots;
}

namespace {
void Walk(GameObject& object, const UiPlacement& placement,
          const std::function<void(GameObject&, const UiPlacement&)>& visit) {
  visit(object, placement);
  // By index: a visit should not change the hierarchy, and if one does this still reads valid entries.
  const std::vector<GameObject*>& children = object.children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = *children[i];
    // Skipping an inactive child skips its whole subtree.
    if (child.activeSelf()) Walk(child, ChildPlacement(placement, child), visit);
  }
}
}  // namespace

void ForEachUiObject(const Scene& scene, const std::function<void(GameObject&, const UiPlacement&)>& visit) {
  for (Canvas* canvas : RootCanvasesInDrawOrder(scene))
    Walk(canvas->gameObject(), CanvasPlacement(*canvas), visit);
}

void DrawCanvases(const Scene& scene, Painter& painter) {
  ForEachUiObject(scene, [&](GameObject& object, const UiPlacement& placement) {
    for (const auto& component : object.components())
      if (auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->enabled())
        g->DrawUi(painter, placement);
  });
}

}  // namespace qv
