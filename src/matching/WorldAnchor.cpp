#include "matching/WorldAnchor.h"

#include "matching/canvas_point.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace qv {

void WorldAnchor::Start() {
  Place();
}

void WorldAnchor::LateUpdate() {
  Place();
}

void WorldAnchor::Place() {
  const GameObject* anchor = target.get();
  GameObject& self = gameObject();
  const Canvas* canvas = RootCanvasOf(self);
  if (!anchor || !canvas) return;
  const Vec2 world = anchor->position() + offset;
  self.SetLocalPosition(WorldToCanvasPoint(*canvas, world));
  if (!worldSize) return;
  if (const Camera* camera = Camera::Main(scene())) {
    const float unitsPerWorld = camera->pixelsPerUnit() / canvas->scaleFactor();
    RectTransform::Of(self).sizeDelta = *worldSize * unitsPerWorld;
  }
}

}  // namespace qv
