/*
 * Runs a menu's show and hide as a small state machine: OnEnable starts Showing, Hide starts
 * Hiding, and Update advances the elapsed time and poses the contents until Finish returns to
 * Still. Pose scales from the places stored in Awake, so they must be stored before the first
 * pose. The free functions at the end let callers show, hide and query a menu whether or not it
 * has an animator.
 */
#include "ui/MenuAnimator.h"

#include <algorithm>

#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/AnimationManager.h"

namespace qv {
namespace {
constexpr float kSmallest = 0.8f;
}  // namespace

// Positions are taken at full size; if they were read after a Pose they would already be shrunk.
// Children added later are not in the list and are not scaled.
void MenuAnimator::Awake() {
  for (GameObject* child : gameObject().children())
    contents_.push_back({Ref<GameObject>(child), child->localPosition(), child->localScale()});
}

void MenuAnimator::OnEnable() {
  // The list is not empty here when ShowMenu interrupts a hide, because OnDisable has not run; the
  // buttons must work again.
  for (Ref<Button>& held : held_)
    if (Button* button = held.get()) button->interactable = true;
  held_.clear();
  phase_ = Phase::Showing;
  elapsed_ = 0;
  Pose(0);
}

void MenuAnimator::Hide() {
  if (!gameObject().activeInHierarchy() || closing()) return;
  std::vector<Button*> buttons;
  gameObject().GetComponentsInChildren(buttons);
  for (Button* button : buttons)
    if (button->interactable) {
      button->interactable = false;
      held_.emplace_back(button);
    }
  phase_ = Phase::Hiding;
  elapsed_ = 0;
}

void MenuAnimator::Update() {
  if (phase_ == Phase::Still) return;
  elapsed_ += scene().time().deltaTime;
  const float length = phase_ == Phase::Showing ? kShowSeconds : kHideSeconds;
  const float t = std::min(elapsed_ / length, 1.f);
  // OutBack runs past 1 before it settles, so the contents briefly exceed full size. The hide
  // counts down from 1 to 0.
  Pose(phase_ == Phase::Showing ? ApplyEase(Ease::OutBack, t) : 1 - ApplyEase(Ease::InQuad, t));
  if (t >= 1) Finish();
}

void MenuAnimator::Finish() {
  const Phase ended = phase_;
  // Still is set before the object is deactivated, and the ended phase is kept in a copy to choose
  // what follows.
  phase_ = Phase::Still;
  if (ended == Phase::Hiding) {
    gameObject().SetActive(false);
    return;
  }
  if (auto* controller = gameObject().GetComponent<AnimationManager>()) controller->OnFinished();
}

// Also covers a screen deactivated in the middle of an animation: the next show must not find
// shrunken contents or inert buttons.
void MenuAnimator::OnDisable() {
  phase_ = Phase::Still;
  Pose(1);
  for (Ref<Button>& held : held_)
    if (Button* button = held.get()) button->interactable = true;
  held_.clear();
}

void MenuAnimator::Pose(float amount) {
  // Amount 0 gives scale 0.8, 0.5 gives 0.9 and 1 gives 1. Scaling the position by the same factor
  // pulls the children towards the centre together.
  const float scale = kSmallest + (1 - kSmallest) * amount;
  for (Placed& placed : contents_)
    if (GameObject* o = placed.object.get()) {
      o->SetLocalPosition(placed.position * scale);
      o->SetLocalScale(placed.scale * scale);
    }
}

void ShowMenu(GameObject& menu) {
  auto* animator = menu.GetComponent<MenuAnimator>();
  if (animator && animator->closing() && menu.activeInHierarchy()) {
    animator->OnEnable();  // shown again on its way out: it comes back in
    return;
  }
  menu.SetActive(true);
}

void HideMenu(GameObject& menu) {
  // A menu under an inactive parent skips the animation, since Hide would ignore it and leave its
  // own active flag set.
  if (auto* animator = menu.GetComponent<MenuAnimator>(); animator && menu.activeInHierarchy()) {
    animator->Hide();
    return;
  }
  menu.SetActive(false);
}

// False from the moment a hide starts, though the object stays active until the shrink ends.
bool MenuOpen(const GameObject& menu) {
  if (!menu.activeInHierarchy() || menu.pendingRemoval()) return false;
  const auto* animator = menu.GetComponent<MenuAnimator>();
  return !animator || !animator->closing();
}

}  // namespace qv
