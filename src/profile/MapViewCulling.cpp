/*
 * Switches map tiles on and off by camera height; LateUpdate repeats Apply only when the height or
 * view size differs from the remembered one.
 */
#include "profile/MapViewCulling.h"

#include "platform/render.h"

namespace qv {

void MapViewCulling::Apply() {
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  lastCameraY_ = camera->gameObject().position().y;
  lastHalfHeight_ = camera->orthographicSize;
  const float low = lastCameraY_ - lastHalfHeight_ - margin;
  const float high = lastCameraY_ + lastHalfHeight_ + margin;
  for (const Tile& tile : tiles)
    if (GameObject* root = tile.root.get()) {
      // With the camera at 10, half height 5 and margin 1.5, a tile from 16 to 20 overlaps 3.5 to
      // 16.5 and stays on.
      const bool inView = tile.top >= low && tile.bottom <= high;
      if (root->activeSelf() != inView) root->SetActive(inView);
    }
}

void MapViewCulling::Start() {
  Apply();
}

void MapViewCulling::LateUpdate() {
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  if (camera->gameObject().position().y != lastCameraY_ || camera->orthographicSize != lastHalfHeight_)
    Apply();
}

}  // namespace qv
