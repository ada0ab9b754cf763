// The map's HUD: a bar across the top with the lives (and the time to the next life), the way back to the
// title, the level list, the player's own levels, and the gems; a "+" beside the lives and the gems opens
// their shop.
#include <string>

#include "engagement/AdController.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/lives_display.h"
#include "scenes/map_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/Counter.h"
#include "ui/HudUnderMenus.h"
#include "ui/SoundBase.h"

namespace qv::scenes {
namespace {

constexpr float kBarHeight = 170;

void Icon(Scene& scene, GameObject& parent, const char* name, const char* sprite, Vec2 size, Vec2 at) {
  UiElement(scene, parent, name, size, at).AddComponent<Image>(sprite).preserveAspect = true;
}

// A well of the bar: an icon and a counter label (the label's object name says what it counts).
GameObject& CounterWell(Scene& scene, GameObject& bar, const char* well, const char* icon,
                        const char* counter, float x) {
  GameObject& o = UiElement(scene, bar, well, {300, 120}, {x, 0});
  Icon(scene, o, "Icon", icon, {100, 100}, {-95, 0});
  HudText(scene, o, counter, "", 60, {170, 80}, {40, 8}, Color::White(), true)
      .gameObject()
      .AddComponent<Counter>();
  return o;
}

void HomeButton(Scene& scene, GameObject& bar) {
  GameObject& home = UiElement(scene, bar, "Home", {130, 130}, {-165, 0});
  home.AddComponent<Image>("button_round");
  Scene* s = &scene;
  home.AddComponent<Button>().onClick = [s] {
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
    RequestInterstitial(*s);  // the home button's interstitial, through the ad controller's cap
    s->LoadScene("menu");
  };
  Icon(scene, home, "Icon", "icon_home", {80, 80}, {0, 0});
}

// A round button that opens one of the canvas's lists ("LevelList", "MyLevels").
void ListButton(Scene& scene, GameObject& bar, const char* name, const char* menu, const char* icon, float x) {
  if (!CanvasMenu(scene, menu)) return;
  GameObject& button = UiElement(scene, bar, name, {130, 130}, {x, 0});
  button.AddComponent<Image>("button_round");
  Scene* s = &scene;
  button.AddComponent<Button>().onClick = [s, menu] {
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
    SetMenuActive(*s, menu, true);
  };
  Icon(scene, button, "Icon", icon, {80, 80}, {0, 0});
}

// A small "+" beside a counter that opens its shop through the shop screen's own menu controller.
void ShopButton(Scene& scene, GameObject& bar, const char* name, const char* shop, Vec2 at,
                MenuHandler open) {
  GameObject* screen = CanvasMenu(scene, shop);
  if (!screen) return;
  GameObject& button = UiElement(scene, bar, name, {80, 80}, at);
  button.AddComponent<Image>("button_round");
  button.AddComponent<Button>().onClick = Handler(*screen, std::move(open));
  HudText(scene, button, "Plus", "+", 56, {80, 80}, {0, 4}, Color::White(), true);
}

}  // namespace

void BuildMapHud(Scene& scene) {
  GameObject& hud = HudCanvas(scene);
  GameObject& bar = HudTopBar(scene, hud, kBarHeight);  // a tap on the bar is not a tap on the map
  BuildLivesDisplay(scene, bar, {0, 0.5f}, {40, -4});
  ShopButton(scene, bar, "BuyLives", "LiveShop", {-300, -10}, [](AnimationManager& m) { m.BuyLifeShop(); });
  HomeButton(scene, bar);
  ListButton(scene, bar, "Levels", "LevelList", "icon_levels", -30);
  ListButton(scene, bar, "MyLevels", "MyLevels", "icon_my_levels", 105);
  CounterWell(scene, bar, "GemsWell", "icon_gem", "Gems", 330);
  ShopButton(scene, bar, "BuyGems", "GemsShop", {470, -10}, [](AnimationManager& m) { m.BuyGems(); });
  hud.AddComponent<HudUnderMenus>();
}

}  // namespace qv::scenes
