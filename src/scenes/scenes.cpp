#include "scenes/scenes.h"

#include "scenes/game_scene.h"

namespace qv::scenes {

void RegisterScenes(Scene& scene) {
  RegisterGameScene(scene);
}

}  // namespace qv::scenes
