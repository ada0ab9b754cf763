#pragma once
// A clickable element. A click is a press over the button followed by a release over the same button (the
// UISystem routes them); while pressed its target graphic is drawn darker, and while not interactable greyed.
#include <functional>

#include "platform/scene.h"
#include "platform/ui/graphic.h"

namespace qv {

class Button : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  Ref<Graphic> targetGraphic;  // default: the Graphic on the same object
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Calls onClick if the button is active, enabled and interactable; otherwise does nothing and returns
  // false.
  bool Click();
  bool isPressed() const { return pressed_; }

  // Once, when first active: finds the target graphic.
  void Awake() override;
  // Each time it becomes enabled on an active object: shows its current look.
  void OnEnable() override;
  // Every frame after sequences and tweens: shows the pressed, disabled or normal look.
  void LateUpdate() override;
  // When disabled or hidden: the normal look comes back.
  void OnDisable() override;

 private:
  friend class UISystem;
  void SetPressed(bool pressed);
  void ApplyLook();
  bool pressed_ = false;
};

}  // namespace qv
