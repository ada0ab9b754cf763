#include "scenes/scenes.h"

#include "scenes/demo_scene.h"

namespace qv::scenes {

void RegisterScenes(Scene& scene) {
  scene.RegisterScene("demo", BuildDemoScene);
}

}  // namespace qv::scenes
