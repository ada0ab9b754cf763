/*
 * Gives a scene its set of named builders: the demo's is registered directly, the rest through the
 * registration functions of their own modules.
 */
#include "scenes/scenes.h"

#include "engagement/LevelEditorBase.h"
#include "scenes/demo_scene.h"
#include "scenes/editor_scene.h"
#include "scenes/game_scene.h"
#include "scenes/map_scene.h"
#include "scenes/menu_scene.h"

namespace qv::scenes {

void RegisterScenes(Scene& scene) {
  scene.RegisterScene("demo", BuildDemoScene);
  LevelEditorBase::RegisterResource(scene);
  RegisterGameScene(scene);
  RegisterMenuScene(scene);
  RegisterMapScene(scene);
  RegisterEditorScene(scene);
}

}  // namespace qv::scenes
