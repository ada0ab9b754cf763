/*
 * Turns a pointer press into a swap request. Update tests the control's own collider first and the
 * waiting bubble second, and both routes end in OnPress, which checks the game state before
 * calling ChangeBoost on the turn controller.
 */
#include "shooter/ChangeButton.h"

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "ui/play_settings.h"

namespace qv {

bool ChangeButton::goChange = false;

void ChangeButton::Update() {
  const Input* input = scene().Service<Input>();
  // A press on a menu shown over the control belongs to the menu.
  if (!input || !input->PointerPressed() || input->IsPointerOverUI()) return;
  const Camera* camera = Camera::Main(scene());
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!camera || !physics) return;
  const Vec2 at = camera->ScreenToWorldPoint(input->pointerPosition());
  // Radius 0 tests the exact point; other objects may share the layer, so the hit must be this
  // very object.
  for (Collider* hit : physics->OverlapCircleAll(at, 0, LayerMask(gameObject().layer)))
    if (&hit->gameObject() == &gameObject()) {
      OnPress();
      // Leaving here keeps one press from counting twice where the collider and the next bubble
      // overlap.
      return;
    }
  if (PressedOnNextBubble(at) && PlayHelpOn(scene(), PlayHelp::SwapByClick)) OnPress();
}

bool ChangeButton::PressedOnNextBubble(Vec2 at) const {
  const mainscript* controller = mainscript::Instance.get();
  // A missing controller, slot, cell or bubble makes the press a miss.
  const GameObject* slot = controller ? controller->boxSecond.get() : nullptr;
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  const GameObject* next = cell ? cell->Busy() : nullptr;
  return next && Distance(next->position(), at) <= kNextBubbleReach;
}

void ChangeButton::OnPress() {
  if (goChange || gameObject().name != "Change" || CurrentGameState() != GameState::Playing) return;
  LogDebug("Change in Button Scripts.");
  if (mainscript* controller = mainscript::Instance.get()) controller->ChangeBoost();
}

}  // namespace qv
