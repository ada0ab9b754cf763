/*
 * Scrolls the map view. Update picks drag or fling from the touch count, and both shift the object
 * freely before the closing SetPosition pulls it back inside `bounds`. Drag leaves its last finger
 * step in `velocity_`, which Fling spends once `tracking_` is off.
 */
#include "profile/MapCamera.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/render.h"

namespace qv {
namespace {

// The fling's screen px a frame become world units at this rate.
constexpr float kFlingDivisor = 30;
// Below this speed (px a frame) the fling has stopped.
constexpr float kRestSpeed = 0.05f;

// With bounds 0 to 10 and a half view of 3 the centre may run from 3 to 7, so 9 becomes 7. The
// early return also keeps std::clamp's lower limit from passing its upper one.
float ClampAxis(float value, float low, float high, float halfView) {
  if (high - low <= 2 * halfView) return (low + high) / 2;
  return std::clamp(value, low + halfView, high - halfView);
}

}  // namespace

Camera* MapCamera::ViewCamera() const {
  return gameObject().GetComponent<Camera>();
}

Vec2 MapCamera::Clamped(Vec2 world) const {
  const Camera* camera = ViewCamera();
  const float halfHeight = camera ? camera->orthographicSize : 0;
  const float halfWidth = camera ? halfHeight * camera->aspect() : 0;
  return {ClampAxis(world.x, bounds.xMin(), bounds.xMax(), halfWidth),
          ClampAxis(world.y, bounds.yMin(), bounds.yMax(), halfHeight)};
}

void MapCamera::SetPosition(Vec2 world) {
  gameObject().SetPosition(Clamped(world));
}

void MapCamera::Update() {
  const Camera* camera = ViewCamera();
  const Input* input = scene().Service<Input>();
  if (!camera || !input) return;
  if (input->touchCount() == 1)
    Drag(*camera);
  else if (!tracking_)
    Fling();
  else
    tracking_ = false;
  SetPosition(gameObject().position());
}

void MapCamera::Drag(const Camera& camera) {
  const Input& input = *scene().Service<Input>();
  const Touch& touch = input.GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      lastTouch_ = touch.position;
      velocity_ = {};
      tracking_ = true;
      break;
    case TouchPhase::Moved:
      // After a second finger has cleared `tracking_`, the finger left over moves nothing until a
      // new touch begins.
      if (!tracking_) break;
      if (!input.IsPointerOverUI()) {
        const Vec2 move = camera.ScreenToWorldPoint(lastTouch_) - camera.ScreenToWorldPoint(touch.position);
        gameObject().SetPosition(gameObject().position() + move);
        velocity_ = lastTouch_ - touch.position;
      }
      // Followed even over the UI, so the map does not jump when the finger comes off it.
      lastTouch_ = touch.position;
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      tracking_ = false;
      break;
  }
}

void MapCamera::Fling() {
  if (!isMoving()) return;
  // A frame longer than a tenth of a second stops the fling instead of turning it round.
  velocity_ *= std::max(0.f, 1 - 10 * scene().time().deltaTime);
  if (velocity_.Length() < kRestSpeed) {
    velocity_ = {};
    return;
  }
  // At 60 px a frame the camera moves 2 world units in this frame.
  gameObject().SetPosition(gameObject().position() + velocity_ / kFlingDivisor);
}

}  // namespace qv
