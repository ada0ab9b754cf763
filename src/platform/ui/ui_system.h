#pragma once
// Pointer routing for the UI: hit tests, button clicks and slider drags. A scene service and frame system;
// attach it after the Input, so the input has already sampled the frame when BeginFrame runs.
//
// A release over the UI counts as "over the UI" for the rest of that frame and until a physics step has seen
// it, even if a click handler hid the element: a tap on a menu's close button is not also a tap on the game
// below. A press that began on the UI keeps the pointer "over the UI" until it is released, wherever it
// goes, and so does its release: a finger that lands on the HUD and slides off it has touched the interface,
// not the game.
#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class Button;
class Slider;

class UISystem : public FrameSystem {
 public:
  UISystem() = default;
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Becomes the scene's UISystem service and frame system and answers the Input's pointer-over-UI test. The
  // system must go before the scene and the input do; its destructor detaches it.
  void AttachTo(Scene& scene);
  void Detach();

  // The object of the top-most active, enabled raycast-target graphic under a screen point; null if none.
  GameObject* Raycast(Vec2 screenPx) const;
  bool IsPointerOverUI(Vec2 screenPx) const { return Raycast(screenPx) != nullptr; }

  // Frame hooks: route this frame's press, drag and release; track the release for the physics step.
  void BeginFrame() override;
  void AfterPhysicsStep() override;
  void EndFrame() override;

 private:
  void Press(Vec2 at);
  void Release(Vec2 at);
  void ShowPressedLook(Vec2 at, bool held);

  Scene* scene_ = nullptr;
  Ref<Button> pressed_;
  Ref<Slider> dragging_;
  bool pressOnUi_ = false;     // the pointer went down on the UI and has not come up since
  bool releaseTaken_ = false;  // this frame's (or a recent) release landed on the UI or ended a press on it
  bool releaseSeenByPhysics_ = false;
};

}  // namespace qv
