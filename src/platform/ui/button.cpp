/*
 * Turns a button's state into a tint on its target graphic and runs its click handler. LateUpdate
 * reapplies the look every frame, so a directly changed interactable shows without a call.
 */
#include "platform/ui/button.h"

namespace qv {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (onClick) {
    // A handler may replace onClick (or remove the button): run a copy.
    std::function<void()> handler = onClick;
    handler();
  }
  return true;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyLook();
}

void Button::OnEnable() {
  ApplyLook();
}

void Button::LateUpdate() {
  ApplyLook();
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->stateTint = Color::White();
}

void Button::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, so a button switched off in mid-press looks greyed.
  g->stateTint = !interactable ? disabledTint : (pressed_ ? pressedTint : Color::White());
}

}  // namespace qv
