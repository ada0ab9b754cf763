#pragma once
// The "game" scene: one level. Built in code from the "game" section of data/settings.json:
//   "GamePlay" (the game-state holder), "Main Camera" (tagged "MainCamera", with the turn controller
//   mainscript),
//   "-Meshes" (the field container) holding "Creator" (the field builder), "-Ball" (the bubble container) and
//   "TopBorder", the side walls on the layer "Border", the rounded-mode border, "Spiders" with six perches,
//   "Music", and the canvases "Canvas" (menus as hidden panels, "PreTutorial" among them), "CanvasScore" and
//   "CanvasPots".
// Creation order is start order: GamePlay, then mainscript, then creatorBall, each using the one before.
#include "platform/scene.h"
#include "scenes/game_settings.h"

namespace qv::scenes {

inline constexpr const char* kGameSceneName = "game";

// Builds the scene's objects into `scene` (inside a scene load).
void BuildGameScene(Scene& scene, const GameSceneSettings& settings);

// The settings file of the data folder (through the Resources service), or the built-in values.
GameSceneSettings GameSettingsFor(const Scene& scene);

// Registers "game" and the resources its objects make ("Prefabs/TargetStar").
void RegisterGameScene(Scene& scene);

}  // namespace qv::scenes
