#pragma once
// The "map" scene: the level map. One node per level text the game ships, on a winding road through themed
// stretches; "Main Camera" (tagged "MainCamera") with the drag-and-fling MapCamera and its screen sizing; the
// world of map_world.cpp; the HUD; and the UI root "Canvas" with the level-start menu "MenuPlay" and the
// other menus the map opens (shops, tutorial, exit), hidden.
#include "platform/scene.h"

namespace qv::scenes {

inline constexpr const char* kMapSceneName = "map";

// Builds the map for `levelCount` levels into `scene` (inside a scene load).
void BuildMapScene(Scene& scene, int levelCount);

// Registers "map", laid out for the level texts found when it loads.
void RegisterMapScene(Scene& scene);

}  // namespace qv::scenes
