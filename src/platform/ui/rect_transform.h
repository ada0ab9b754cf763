#pragma once
// The rectangle of a UI element, laid out in its parent's rect (the canvas for its top elements). Anchors and
// pivot are fractions 0..1; sizes are canvas units. The object's localPosition() is its anchored position:
// the offset of its pivot from the anchor reference point (the anchors' box, taken at the pivot's fraction).
// Its localScale scales it about the pivot; rotation is not used in the UI. An object under a canvas without
// a RectTransform is laid out as a zero-size rect centred on its parent's centre plus its localPosition.
#include <string>

#include "platform/math.h"
#include "platform/render/rect.h"
#include "platform/scene.h"

namespace qv {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // the size minus the anchors' box (equal to the size when both anchors meet)

  Vec2 anchoredPosition() const { return gameObject().localPosition(); }
  void SetAnchoredPosition(Vec2 p) { gameObject().SetLocalPosition(p); }
  // Anchors on the parent's corners with no margin: the element fills its parent.
  void Stretch();

  // The element's rect relative to its pivot, canvas units, before its own scale.
  Rect rect() const;
  // The element's rect on the screen in px (origin bottom-left). Empty when not under a canvas.
  Rect ScreenRect() const;

  // The object's RectTransform, added first if it has none.
  static RectTransform& Of(GameObject& object);
  // A new element under parent: a named object with a rect of the given size at the given anchored position.
  static GameObject& CreateElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                                   Vec2 position);
};

}  // namespace qv
