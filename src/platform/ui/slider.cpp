/*
 * Holds a value within a range and shows it through the anchors of the fill and handle elements.
 * Pointer drags arrive as a fraction of the slider's width and go through SetValue, the path that
 * calls the handler; Awake and LateUpdate correct the value silently.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qv {
namespace {
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
  for (GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

float Slider::Clamped(float v) const {
  // std::clamp needs low <= high, so a reversed range is sorted first: from 10 down to 0, value
  // 2.5 is kept and shows at 0.75.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  // NaN would pass through the clamp unchanged.
  if (!std::isfinite(v)) v = low;
  v = std::clamp(v, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float next = Clamped(v);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (onValueChanged) {
    // The copy keeps the running handler alive if it replaces onValueChanged.
    std::function<void(float)> handler = onValueChanged;
    handler(value_);
  }
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::DragTo(Vec2 screenPx) {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  Rect area = rect->ScreenRect();
  if (area.width <= 0) return;
  SetNormalizedValue(std::clamp((screenPx.x - area.x) / area.width, 0.f, 1.f));
}

void Slider::Awake() {
  if (!fillRect)
    if (GameObject* fill = FindDescendant(gameObject(), "Fill")) fillRect = &RectTransform::Of(*fill);
  if (!handleRect)
    if (GameObject* handle = FindDescendant(gameObject(), "Handle")) handleRect = &RectTransform::Of(*handle);
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  value_ = Clamped(value_);
  UpdateVisuals();
}

// Only the anchors' x moves, so the fill's sizeDelta still adds to its width.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

}  // namespace qv
