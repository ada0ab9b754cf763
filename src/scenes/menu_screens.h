#pragma once
// The menu screens, each a hidden child of the scene's "Canvas" with its menu controller (`AnimationManager`)
// and its show animation, its buttons bound to the controller's handlers. Any scene that shows a screen
// builds it with the function here; `BuildCommonMenus` builds the ones every scene has.
#include "platform/scene.h"

namespace qv::scenes {

// ---- every scene ----
// "GemsShop": the gem balance, the "not enough gems" line ("Image/ErrorShow") and the free-gems video.
GameObject& BuildGemsShop(Scene& scene, GameObject& canvas);
// "LiveShop": the lives and a refill button whose child "Price" holds its price in gems.
GameObject& BuildLiveShop(Scene& scene, GameObject& canvas);
// "BoostShop": the frame the boosts fill (title, child "Content", close button).
GameObject& BuildBoostShop(Scene& scene, GameObject& canvas);
// "MenuSettings": the settings and pause panel: "LevelTextPause" and "Scor", the sound and music toggles, the
// game switches, and in a level the Resume and Map buttons.
GameObject& BuildSettingsPanel(Scene& scene, GameObject& canvas);
// "Tutorial": title, picture, text and the Play button.
GameObject& BuildTutorial(Scene& scene, GameObject& canvas);
// "ExitGame": "Leave the game?" with Yes (the game ends through the usual steps) and No.
GameObject& BuildExitGame(Scene& scene, GameObject& canvas);
// "LeaveLevel", in a level: "Leave this level?", asked by the pause panel's Map button; Yes gives the life
// back and goes to the map, No closes the question and the level stays paused.
GameObject& BuildLeaveLevel(Scene& scene, GameObject& canvas);
// The message banner: its own canvas "CanvasToast" above every menu, with "Toast/Background" and
// "Toast/Message".
GameObject& BuildToast(Scene& scene);
// The settings slide-out of the title and the map, built into `slot`: a gear button ("Settings", with
// `Setting_ani`) that slides out the music and sound toggles ("music", "Sound"). The toggles act through the
// canvas's "MenuSettings", so BuildCommonMenus comes first.
GameObject& BuildSettingsSlideOut(Scene& scene, GameObject& slot);
// A round "how to play" button that opens the tutorial (the goal panel in a level).
GameObject& BuildInfoButton(Scene& scene, GameObject& slot);
// The shops, the settings panel, the tutorial and the exit panel under the canvas, the banner, and the back
// key's component "BackKey".
// The title's language button "Language": it names the language spoken and steps to the next one.
GameObject& BuildLanguageButton(Scene& scene, GameObject& parent, Vec2 position);
void BuildCommonMenus(Scene& scene, GameObject& canvas);

// ---- the level ----
// "MenuComplete", "MenuPreGameOver", "MenuGameOver", and the banners "LevelCleared" and "OutOfMoves".
void BuildLevelEndPanels(Scene& scene, GameObject& canvas);
// "LevelError": why the level cannot be played and a button back to the map.
GameObject& BuildLevelError(Scene& scene, GameObject& canvas);

// The pause button of the level's HUD: it opens "MenuSettings".
GameObject& BuildPauseButton(Scene& scene, GameObject& parent, Vec2 position);

}  // namespace qv::scenes
