/*
 * Assembles the "map" scene and registers the function that builds it. On loading, the registered
 * callback counts the level texts and passes the number to BuildMapScene, which turns it into a
 * single layout. The camera bounds, the level list and the world all take their figures from that
 * layout. The camera is built before the world because the map controller created there keeps a
 * pointer to it.
 */
#include "scenes/map_scene.h"

#include "field/CameraSize.h"
#include "platform/audio_source.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "scenes/game_scene_parts.h"
#include "scenes/map_layout.h"
#include "scenes/map_scene_parts.h"
#include "scenes/menu_screens.h"
#include "ui/MapLevelNumber.h"

namespace qv::scenes {
namespace {

constexpr float kCameraHalfHeight = 7.1f;

MapCamera& BuildCamera(Scene& scene, const MapLayout& layout) {
  GameObject& cameraObject = BuildMainCamera(scene, kCameraHalfHeight, Color::Rgb(0x9BD672)).gameObject();
  cameraObject.AddComponent<CameraSize>();
  auto& mapCamera = cameraObject.AddComponent<MapCamera>();
  mapCamera.bounds = layout.bounds;
  return mapCamera;
}

void BuildMusic(Scene& scene) {
  GameObject& music = scene.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = "music_menu";
  source.loop = true;
  source.music = true;
  source.playOnAwake = true;
}

void BuildCanvas(Scene& scene, int levelCount) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().sortingOrder = 10;
  BuildMenuPlay(scene, canvas);
  BuildLevelList(scene, canvas, levelCount);
  BuildMyLevelsList(scene, canvas);
  BuildCommonMenus(scene, canvas);
}

}  // namespace

void BuildMapScene(Scene& scene, int levelCount) {
  // The tiles and the character name two of these layers in map_world.cpp, so a rename has to be
  // made in both places. Without a Renderer service the step is skipped.
  if (auto* renderer = scene.Service<Renderer>())
    renderer->SetSortingLayers({"Background", "Default", MapLevelNumber::kSortingLayer, "UI layer"});
  BuildSoundBank(scene);
  scene.CreateObject("Profile").AddComponent<InitScript>();
  const MapLayout layout = LayOutMap(levelCount);
  MapCamera& camera = BuildCamera(scene, layout);
  BuildMusic(scene);
  BuildCanvas(scene, layout.count);
  BuildMapHud(scene);  // after the canvas: its shop buttons call the shops' menu controllers
  BuildMapWorld(scene, layout, camera);
}

void RegisterMapScene(Scene& scene) {
  scene.RegisterScene(kMapSceneName, [](Scene& s) {
    const Resources* resources = s.Service<Resources>();
    // With no Resources service the map is laid out for zero levels.
    BuildMapScene(s, resources ? CountLevelTexts(*resources) : 0);
  });
}

}  // namespace qv::scenes
