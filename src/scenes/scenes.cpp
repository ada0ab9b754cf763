#include "scenes/scenes.h"

#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"

namespace qv::scenes {

void RegisterScenes(Scene& scene) {
  scene.RegisterScene("demo", BuildDemoScene);
  RegisterGameScene(scene);
}

}  // namespace qv::scenes
