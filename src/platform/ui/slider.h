#pragma once
// A horizontal slider. Dragging across its rect sets the value from the pointer's x; the fill child stretches
// from the left to the value and the handle child sits at it.
#include <functional>

#include "platform/scene.h"
#include "platform/ui/rect_transform.h"

namespace qv {

class Slider : public Component {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  std::function<void(float)> onValueChanged;  // called when the value changes through SetValue or a drag
  Ref<RectTransform> fillRect;                // default: a descendant named "Fill"
  Ref<RectTransform> handleRect;              // default: a descendant named "Handle"

  float value() const { return value_; }
  // Clamps to [minValue, maxValue] (and rounds with wholeNumbers); calls onValueChanged if the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  // The value under a pointer at screen px: by x across the slider's own rect.
  void DragTo(Vec2 screenPx);

  // Once, when first active: finds the fill and handle children.
  void Awake() override;
  // Every frame after sequences and tweens: keeps fill and handle at the value (the range may have changed).
  void LateUpdate() override;

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace qv
