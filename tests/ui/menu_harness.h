#pragma once
// The level scene with the menus, plus stand-ins for the title ("menu") and the map that build their canvas
// from the same screen builders the real scenes use and a level-start menu "MenuPlay" with its Play button,
// so a test can walk every menu by its buttons and the back key.
#include <string>

#include "engagement/AdController.h"
#include "game_harness.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/MenuAnimator.h"
#include "ui/SoundBase.h"
#include "ui/Toast.h"

namespace qv::testing {

inline void BuildMenuStandIn(Scene& scene) {
  scene.CreateObject("SoundBase").AddComponent<SoundBase>();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& menuPlay = scenes::MenuScreen(scene, canvas, "MenuPlay");
  GameObject& image = scenes::UiElement(scene, menuPlay, "Image", {600, 200}, {0, 200});
  for (int i = 1; i <= 3; ++i) scenes::UiElement(scene, image, "Star" + std::to_string(i), {100, 100}, {});
  scenes::ActionButton(scene, menuPlay, "Play", "button_green", "Play", {0, -300},
                       scenes::Handler(menuPlay, [](AnimationManager& c) { c.Play(); }));
  scenes::BuildCommonMenus(scene, canvas);
  scene.CreateObject("Profile").AddComponent<InitScript>();
}

inline GameHarnessOptions MenuOptions(std::map<std::string, int32_t> prefs = {}, int level = 1) {
  GameHarnessOptions options;
  options.level = level;
  options.prefs = std::move(prefs);
  options.prefs.emplace("Lauched", 1);  // not a first launch: the stock is what the test stores
  options.registerScenes = [](Scene& scene) {
    scene.RegisterScene("map", BuildMenuStandIn);
    scene.RegisterScene("menu", BuildMenuStandIn);
  };
  return options;
}

// Presses a shown, interactable button by its path; false when there is none.
inline bool Press(GameHarness& game, std::string_view path) {
  GameObject* o = game.FindAny(path);
  Button* button = o ? o->GetComponent<Button>() : nullptr;
  return button && button->Click();
}

inline void PressEscape(GameHarness& game) {
  game.host().input().FeedKey(Key::Escape, true);
  game.Frames(1);
  game.host().input().FeedKey(Key::Escape, false);
  game.Frames(1);
}

inline bool Open(GameHarness& game, std::string_view menu) {
  const GameObject* o = CanvasMenu(game.scene(), menu);
  return o && MenuOpen(*o);
}

inline std::string TextAt(GameHarness& game, std::string_view path) {
  return game.Object(path).GetComponent<Text>()->text;
}

inline int32_t Stored(GameHarness& game, const char* key, int32_t defaultValue = 0) {
  return game.host().prefs().GetInt(key, defaultValue);
}

inline int32_t Interstitials() {
  const AdController* ads = AdController::instance.get();
  return ads ? ads->interstitialRequests : 0;
}

inline bool PlayedLast(GameHarness& game, std::string_view clip) {
  const auto& played = game.host().recording()->played();
  return !played.empty() && played.back().clip == clip;
}

inline bool Played(GameHarness& game, std::string_view clip) {
  for (const auto& p : game.host().recording()->played())
    if (p.clip == clip) return true;
  return false;
}

// Loads a stand-in scene and lets its menus wake.
inline void GoTo(GameHarness& game, const std::string& name) {
  ASSERT_TRUE(game.host().LoadScene(name));
  game.Frames(2);
}

}  // namespace qv::testing
