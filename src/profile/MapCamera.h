#pragma once
// `MapCamera`: the map's camera, dragged by one finger (or the mouse) and flung on when let go. The fling
// slows down every frame and the camera never shows anything outside the map's bounds box.
#include "platform/render/rect.h"
#include "platform/scene.h"

namespace qv {

class Camera;

class MapCamera : public Component {
 public:
  Rect bounds;  // the map's extent in world units; the view stays inside it

  // Puts the camera there, moved back inside the bounds.
  void SetPosition(Vec2 world);
  // The camera position nearest to `world` that keeps the view inside the bounds (on an axis where the view
  // is larger than the bounds, the bounds' centre).
  Vec2 Clamped(Vec2 world) const;
  Vec2 flingVelocity() const { return velocity_; }
  bool isDragging() const { return tracking_; }
  // Dragged or still flinging: the picture moves this frame.
  bool isMoving() const { return tracking_ || velocity_.x != 0 || velocity_.y != 0; }

  // Every frame: drag with exactly one touch, otherwise fling on; then clamp to the bounds.
  void Update() override;

 private:
  Camera* ViewCamera() const;
  void Drag(const Camera& camera);
  void Fling();

  bool tracking_ = false;
  Vec2 lastTouch_;  // screen px
  Vec2 velocity_;   // screen px a frame
};

}  // namespace qv
