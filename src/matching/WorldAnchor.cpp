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
  if (!camera_) camera_ = Camera::Main(scene());
  const Camera* camera = camera_.get();
  if (!anchor || !canvas || !camera) return;
  // Written only when it changes: every transform write makes the physics look over its static colliders.
  const Vec2 place = WorldToCanvasPoint(*camera, *canvas, anchor->position() + offset);
  if (self.localPosition() != place) self.SetLocalPosition(place);
  if (worldSize)
    RectTransform::Of(self).sizeDelta = *worldSize * (camera->pixelsPerUnit() / canvas->scaleFactor());
}

}  // namespace qv
