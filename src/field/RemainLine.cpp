/*
 * Lays a horizontal line across the view at start; the object is moved first, because both end
 * points take their height from its position, which other camera sizes leave unchanged.
 */
#include "field/RemainLine.h"

#include "platform/render.h"

namespace qv {

void RemainLine::Start() {
  GameObject& self = gameObject();
  line = self.GetComponent<LineRenderer>();
  if (const Camera* camera = Camera::Main(scene())) {
    if (camera->orthographicSize == 5.f) {
      self.SetPosition({0, 5.8f});
    } else if (camera->orthographicSize == 6.f) {
      self.SetPosition({0, 6.7f});
    }
  }
  if (LineRenderer* renderer = line.get()) {
    const float y = self.position().y;
    renderer->useWorldSpace = true;
    renderer->points = {{-kHalfLength, y}, {kHalfLength, y}};
  }
}

}  // namespace qv
