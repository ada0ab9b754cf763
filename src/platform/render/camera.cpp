/*
 * Converts between world units and screen pixels, and picks the camera a scene is seen through.
 * The conversions go through view(), which is worked out afresh on each call, so a moved camera or
 * resized screen counts at once.
 */
#include "platform/render/camera.h"

#include "platform/render.h"

namespace qv {

WorldView Camera::view() const {
  Vec2 screen = ScreenSizeOf(scene());
  // A zero or negative size would divide by zero or flip the picture.
  float halfHeight = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // A screen 1920 px high with size 5 gives 1920 / 10 = 192 px per unit.
  return {gameObject().position(), screen.y / (2 * halfHeight), screen};
}

float Camera::aspect() const {
  Vec2 screen = ScreenSizeOf(scene());
  return screen.y > 0 ? screen.x / screen.y : 1.f;
}

float Camera::pixelsPerUnit() const {
  return view().pixelsPerUnit;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  return view().WorldToScreen(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screenPx) const {
  WorldView v = view();
  // The screen's centre maps to the camera's own position.
  return (screenPx - v.screenSize / 2) / v.pixelsPerUnit + v.cameraPosition;
}

Camera* Camera::Main(const Scene& scene) {
  // The usual case first: the first tagged object holds the camera, found without visiting every object.
  if (GameObject* first = scene.FindWithTag("MainCamera"))
    if (auto* c = first->GetComponent<Camera>(); c && c->enabled()) return c;
  // The first tagged object may lack an enabled camera while a later one has it.
  for (GameObject* o : scene.FindGameObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace qv
