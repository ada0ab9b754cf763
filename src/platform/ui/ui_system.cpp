/*
 * Turns the frame's pointer input into button clicks and slider drags, and tells the Input when
 * the UI owns the pointer. BeginFrame handles the press and release edges first, then dragging and
 * the pressed look. Press remembers the target in pressed_ or dragging_, which the later calls
 * read. AttachTo needs the scene's Input to be there already, and Detach undoes its registrations.
 */
#include "platform/ui/ui_system.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace qv {
namespace {

// The nearest button or slider at or above the hit object: the element that handles the pointer there.
template <class T>
T* HandlerAt(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (auto* t = o->GetComponent<T>()) return t;
    if (o->GetComponent<Button>() || o->GetComponent<Slider>()) return nullptr;  // another kind is nearer
  }
  return nullptr;
}

}  // namespace

UISystem::~UISystem() {
  Detach();
}

void UISystem::AttachTo(Scene& scene) {
  Detach();
  scene_ = &scene;
  scene.SetService<UISystem>(this);
  scene.AddSystem(this);
  // The test captures this, so Detach must clear it before the system goes away.
  if (Input* input = scene.Service<Input>())
    input->SetOverUiTest([this](Vec2 p) { return releaseTaken_ || pressOnUi_ || IsPointerOverUI(p); });
  else
    LogWarning("ui: the scene has no Input yet; attach the UI system after the input");
}

void UISystem::Detach() {
  if (!scene_) return;
  if (Input* input = scene_->Service<Input>()) input->SetOverUiTest(nullptr);
  // Another UISystem may have taken the service since; that one stays registered.
  if (scene_->Service<UISystem>() == this) scene_->SetService<UISystem>(nullptr);
  scene_->RemoveSystem(this);
  scene_ = nullptr;
}

GameObject* UISystem::Raycast(Vec2 screenPx) const {
  if (!scene_) return nullptr;
  GameObject* top = nullptr;
  // Drawing order: the last graphic drawn under the point is the one on top.
  ForEachUiObject(*scene_, [&](GameObject& object, const UiPlacement& placement) {
    for (const auto& component : object.components()) {
      auto* g = dynamic_cast<const Graphic*>(component.get());
      if (g && g->enabled() && g->raycastTarget && placement.ScreenRect().Contains(screenPx)) {
        top = &object;
        return;
      }
    }
  });
  return top;
}

void UISystem::BeginFrame() {
  Input* input = scene_ ? scene_->Service<Input>() : nullptr;
  if (!input) return;
  Vec2 at = input->pointerPosition();
  bool pressed = input->PointerPressed(), released = input->PointerReleased(), held = input->PointerHeld();
  // Both in one frame: still held means the release ended an earlier press and a new one began.
  if (pressed && released && held) {
    Release(at);
    Press(at);
  } else {
    // A tap that starts and ends within one frame needs the press first, or the release would find
    // no pressed button.
    if (pressed) Press(at);
    if (released) Release(at);
  }
  if (held) {
    if (Slider* s = dragging_.get(); s && s->interactable && s->isActiveAndEnabled()) s->DragTo(at);
  }
  ShowPressedLook(at, held);
}

void UISystem::Press(Vec2 at) {
  GameObject* hit = Raycast(at);
  pressOnUi_ = hit != nullptr;
  pressed_ = nullptr;
  dragging_ = nullptr;
  if (Button* b = HandlerAt<Button>(hit); b && b->interactable && b->isActiveAndEnabled()) pressed_ = b;
  if (Slider* s = HandlerAt<Slider>(hit); s && s->interactable && s->isActiveAndEnabled()) dragging_ = s;
}

void UISystem::Release(Vec2 at) {
  GameObject* hit = Raycast(at);
  if (hit || pressOnUi_) {
    releaseTaken_ = true;
    releaseSeenByPhysics_ = false;
  }
  pressOnUi_ = false;
  // State is cleared before the click so that the handler runs with no press pending.
  Ref<Button> pressed = pressed_;
  pressed_ = nullptr;
  dragging_ = nullptr;
  if (Button* b = pressed.get()) {
    b->SetPressed(false);
    // A release over a label inside the button still counts, as HandlerAt climbs from the hit
    // object.
    if (HandlerAt<Button>(hit) == b) b->Click();
  }
}

void UISystem::ShowPressedLook(Vec2 at, bool held) {
  Button* b = pressed_.get();
  if (!b) return;
  b->SetPressed(held && HandlerAt<Button>(Raycast(at)) == b);
}

void UISystem::AfterPhysicsStep() {
  if (releaseTaken_) releaseSeenByPhysics_ = true;
}

void UISystem::EndFrame() {
  // The flag must outlive frames with no physics step: at 0.01 s a frame, a step comes about every
  // second frame, and physics-step code would otherwise miss that the UI took the release.
  if (releaseTaken_ && releaseSeenByPhysics_) releaseTaken_ = false;
}

}  // namespace qv
