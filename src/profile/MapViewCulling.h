#pragma once
// `MapViewCulling`: keeps only the stretch of the map the camera sees (and a margin around it) active, so a
// map of hundreds of levels costs what one screen of it costs: hidden tiles are neither drawn nor updated.
#include <vector>

#include "platform/scene.h"

namespace qv {

class MapViewCulling : public Component {
 public:
  struct Tile {
    Ref<GameObject> root;
    float bottom = 0, top = 0;  // world heights the tile covers
  };
  std::vector<Tile> tiles;  // bottom to top
  float margin = 1.5f;      // world units beyond the view that stay active

  // Shows the tiles within the view and hides the others.
  void Apply();
  // Before the first frame, after the map has placed its camera.
  void Start() override;
  // Every frame, after the camera's drag or fling.
  void LateUpdate() override;

 private:
  float lastCameraY_ = 0;
  float lastHalfHeight_ = -1;
};

}  // namespace qv
