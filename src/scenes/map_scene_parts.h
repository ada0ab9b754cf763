#pragma once
// The parts of the "map" scene: the world (tiles, road, nodes, character, controller), the HUD and the
// level-start menu "MenuPlay".
#include "platform/scene.h"
#include "profile/MapCamera.h"
#include "scenes/map_layout.h"

namespace qv::scenes {

// The tiles with their road and nodes under "Map", the "Character" and the controller "LevelsMap" (created
// last, so every node exists and has woken when the map refreshes itself).
void BuildMapWorld(Scene& scene, const MapLayout& layout, MapCamera& camera);

// The map's HUD canvas "HUD": lives with the time to the next life, gems (each with a "+" that opens its
// shop under "Canvas"), and the way back to the title.
void BuildMapHud(Scene& scene);

// The level-start menu "MenuPlay" under the UI root, hidden: the level, its goal, its best stars and score,
// Play and close.
void BuildMenuPlay(Scene& scene, GameObject& canvas);

// The level list "LevelList" under the UI root, hidden: the stretch the player has reached as numbered level
// buttons with their stars and best scores.
void BuildLevelList(Scene& scene, GameObject& canvas, int levelCount);

// The list "MyLevels" under the UI root, hidden: the player's saved levels, each played as a level of the
// player's own (no stars on the map, no life spent).
void BuildMyLevelsList(Scene& scene, GameObject& canvas);

}  // namespace qv::scenes
