// The menu screens every scene can show: the shops, the settings panel, the tutorial, the exit panel and the
// message banner.
#include "scenes/menu_screens.h"

#include <string>

#include "platform/i18n.h"
#include "platform/ui.h"
#include "scenes/boost_shop_screen.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/AudioSettingsUI.h"
#include "ui/BackKey.h"
#include "ui/CanvasMenus.h"
#include "ui/Counter.h"
#include "ui/LanguageSwitch.h"
#include "ui/LifeShopRefill.h"
#include "ui/MenuFocus.h"
#include "ui/PrefSwitch.h"
#include "ui/SceneFadeIn.h"
#include "ui/Setting_ani.h"
#include "ui/Toast.h"
#include "ui/Tutorial.h"
#include "ui/menu_navigation.h"

namespace qv::scenes {
namespace {

// Only the text drawn on the refill button: changing it alters the label and nothing else.
constexpr const char* kLifeRefillPrice = "30";
constexpr Color kWarning = Color::Rgb(0xD03030);
constexpr Color kOutline = Color::Rgb(0x173A66);

// A counter label with an icon before it: "Gems", "Lifes".
void Balance(Scene& scene, GameObject& parent, const char* icon, const char* counter, Vec2 at) {
  UiElement(scene, parent, std::string(counter) + "Icon", {110, 110}, {at.x - 90, at.y})
      .AddComponent<Image>(icon)
      .preserveAspect = true;
  // The text starts empty and Counter is given no setting, so the object's name is all that tells
  // a "Gems" counter from a "Lifes" one. Keep these names when moving things around.
  Text& value = PanelText(scene, parent, counter, "", 76, {200, 110}, {at.x + 60, at.y});
  value.gameObject().AddComponent<Counter>();
}

// Handlers keep a Ref and test get() before each use, so a click that comes after the object is
// gone does nothing instead of following a dangling pointer.
Ref<GameObject> RefTo(GameObject& o) {
  return Ref<GameObject>(&o);
}

// A sound or music toggle: a round button with the mark object ("SoundOff" / "MusicOff") whose first child
// is the "off" cross; the handler gets that cross.
void AudioToggle(Scene& scene, GameObject& screen, const char* name, const std::string& caption,
                 const char* icon, const char* markName, Vec2 at,
                 void (AnimationManager::*toggle)(GameObject&)) {
  // Created with an empty handler, because the cross the handler needs is a child of this button
  // and can only be made afterwards. The real handler is set at the end.
  GameObject& button = IconButton(scene, screen, name, icon, at, {}, 150);
  GameObject& marker = UiElement(scene, button, markName, {150, 150}, {0, 0});
  marker.AddComponent<AudioSettingsUI>();
  GameObject& cross = UiElement(scene, marker, "Mark", {110, 110}, {0, 0});
  cross.AddComponent<Image>("icon_off").preserveAspect = true;
  cross.SetActive(false);
  PanelText(scene, screen, std::string(name) + "Caption", caption, 36, {220, 50}, {at.x, at.y - 105});
  Ref<GameObject> mark = RefTo(cross);
  button.GetComponent<Button>()->onClick = Handler(screen, [mark, toggle](AnimationManager& c) {
    // Calls whichever controller method was passed in, SoundOff or MusicOff, on the controller of
    // the screen the toggle belongs to.
    if (GameObject* m = mark.get()) (c.*toggle)(*m);
  });
}

// A row with a caption and an On/Off button for an int setting.
void SwitchRow(Scene& scene, GameObject& screen, const char* key, const std::string& caption, float y) {
  // The key serves three purposes: it names the setting, the row object and, with "Caption" added,
  // the text beside it. BuildSettingsPanel relies on this when it finds the "AdsOff" row by its
  // key.
  Text& text = PanelText(scene, screen, std::string(key) + "Caption", caption, 40, {440, 80}, {-150, y});
  text.alignment = TextAnchor::MiddleLeft;
  GameObject& row = UiElement(scene, screen, key, {200, 84}, {250, y});
  row.AddComponent<Image>("button_blue");
  auto& setting = row.AddComponent<PrefSwitch>();
  setting.key = key;
  Ref<PrefSwitch> flip(setting);
  // The switch is reached through a Ref to the component itself, so the click needs no menu
  // controller, unlike the other buttons of the panel.
  row.AddComponent<Button>().onClick = [flip] {
    if (PrefSwitch* s = flip.get()) s->Flip();
  };
  PanelText(scene, row, "State", Tr("On"), 38, {200, 84}, {0, 4}, Color::White());
}

}  // namespace

// Builds the shop hidden among the canvas menus, with the gem balance, the free offer and a
// warning that is switched off until it is needed.
GameObject& BuildGemsShop(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "GemsShop");
  PanelBackground(scene, screen, Tr("Gems"));
  Balance(scene, screen, "icon_gem", "Gems", {0, 250});
  // Carries no picture in spite of its name: it is the parent of the warning text, whose path
  // inside the screen is "Image/ErrorShow".
  GameObject& image = UiElement(scene, screen, "Image", {800, 90}, {0, 120});
  Text& error = PanelText(scene, image, "ErrorShow", Tr("Not enough gems!"), 50, {800, 90}, {0, 0}, kWarning);
  error.gameObject().SetActive(false);
  PanelText(scene, screen, "FreeOffer", Tr("Watch a short video\nfor 10 free gems."), 46, {780, 160},
            {0, -40});
  ActionButton(scene, screen, "FreeGems", "button_green", Tr("Free +10"), {0, -260},
               Handler(screen, [](AnimationManager& c) { c.BuyGemsAddFree10Coin(); }));
  CloseButton(scene, screen);
  return screen;
}

// Builds the life shop around one purchase button. The button is made without caption or handler,
// since its face has three parts and its handler needs a reference to the button itself.
GameObject& BuildLiveShop(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "LiveShop");
  PanelBackground(scene, screen, Tr("Lives"));
  Balance(scene, screen, "icon_heart", "Lifes", {0, 250});
  Text& offer =
      PanelText(scene, screen, "Offer", Tr("Out of lives?\nFill them all up now."), 48, {780, 160}, {0, 60});
  GameObject& buy = ActionButton(scene, screen, "BuyLife", "button_green", "", {0, -200}, {}, {460, 150});
  // The refill component keeps a plain pointer to the offer text. Both live under the same screen,
  // so neither should be removed without the other.
  buy.AddComponent<LifeShopRefill>().offer = &offer;
  // The button's own label is centred and would lie under the caption, icon and price placed
  // below, so it is hidden.
  if (GameObject* label = buy.FindChild("Label")) label->SetActive(false);
  // One line beside the price: a longer word (Auffüllen, Recharger) shrinks rather than breaks.
  PanelText(scene, buy, "Caption", Tr("Refill"), 52, {240, 150}, {-90, 6}, Color::White()).fitWidth = true;
  // Measured from the button's centre, the caption's box runs from -210 to 30 and the icon from 48
  // to 112, with the price to its right. The button ends at 230, so widening one part means moving
  // the others.
  UiElement(scene, buy, "GemIcon", {64, 64}, {80, 6}).AddComponent<Image>("icon_gem").preserveAspect = true;
  PanelText(scene, buy, "Price", kLifeRefillPrice, 52, {110, 150}, {160, 6}, Color::White());
  Ref<GameObject> button = RefTo(buy);
  buy.GetComponent<Button>()->onClick = Handler(screen, [button](AnimationManager& c) {
    // BuyLife is handed the button as its argument, which is why the handler could not be given
    // when the button was made.
    if (GameObject* b = button.get()) c.BuyLife(*b);
  });
  CloseButton(scene, screen);
  return screen;
}

// Sets up the frame with an empty 800 by 760 "Content" area and its close button; AddBoostShop
// then completes the screen and runs last, when all of these exist.
GameObject& BuildBoostShop(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "BoostShop");
  PanelBackground(scene, screen, Tr("Boosts"));
  UiElement(scene, screen, "Content", {800, 760}, {0, -60});
  CloseButton(scene, screen);
  AddBoostShop(scene, screen);
  return screen;
}

// One panel serves as the settings and, in a level, as the pause menu. The scene name is read
// once, while building, so the panel keeps the title and buttons chosen then.
GameObject& BuildSettingsPanel(Scene& scene, GameObject& canvas) {
  const bool inLevel = scene.activeSceneName() == "game";
  GameObject& screen = MenuScreen(scene, canvas, "MenuSettings");
  PanelBackground(scene, screen, inLevel ? Tr("Paused") : Tr("Settings"));
  // This text and "Scor" are created empty in every scene, not just in a level, so code that looks
  // them up by name finds them in both forms of the panel.
  PanelText(scene, screen, "LevelTextPause", "", 44, {780, 60}, {0, 330});
  PanelText(scene, screen, "ScorCaption", Tr("Score"), 40, {200, 60}, {-110, 270}).alignment =
      TextAnchor::MiddleRight;
  Text& score = PanelText(scene, screen, "Scor", "", 44, {300, 60}, {165, 270});
  score.alignment = TextAnchor::MiddleLeft;
  AudioToggle(scene, screen, "Sound", Tr("Sound"), "icon_sound", "SoundOff", {-130, 140},
              &AnimationManager::SoundOff);
  AudioToggle(scene, screen, "Music", Tr("Music"), "icon_music", "MusicOff", {130, 140},
              &AnimationManager::MusicOff);
  // The rows are 84 high and 85 apart, from -50 down to -305. The last one ends at -347 and the
  // Resume and Map buttons begin at -350, so another row needs those buttons moved first.
  SwitchRow(scene, screen, "GhostBubble", Tr("Ghost bubble"), -50);
  SwitchRow(scene, screen, "SwapByClick", Tr("Swap by tap"), -135);
  SwitchRow(scene, screen, "FastForward", Tr("Fast forward"), -220);
  // Ads are on until the player turns them off: the switch shows "On" while "AdsOff" holds 0.
  SwitchRow(scene, screen, "AdsOff", Tr("Ads:"), -305);
  if (GameObject* adsOff = screen.FindChild("AdsOff")) {
    // Not tested for null, because SwitchRow puts a PrefSwitch on each row it makes; only the
    // row's name could fail to match.
    auto* setting = adsOff->GetComponent<PrefSwitch>();
    setting->defaultValue = 0;
    setting->showsOpposite = true;
  }
  if (inLevel) {
    // Resume covers x from -375 to -15 and Map from 15 to 375, which leaves a gap of 30 between
    // them.
    ActionButton(scene, screen, "Resume", "button_green", Tr("Resume"), {-195, -410},
                 Handler(screen, [](AnimationManager& c) { c.CloseMenu(); }), {360, 120});
    // Leaving loses the level played so far: the player is asked first ("LeaveLevel").
    ActionButton(scene, screen, "Home", "button_blue", Tr("Map"), {195, -410},
                 Handler(screen,
                         [](AnimationManager& c) {
                           c.PlaySoundButton();
                           // BuildCommonMenus makes "LeaveLevel" only when the active scene is
                           // "game", the same test that adds this button. The two conditions have
                           // to change together, or the button would ask for a menu that was never
                           // built.
                           ShowCanvasMenu(c.scene(), "LeaveLevel");
                         }),
                 {360, 120});
  }
  IconButton(scene, screen, "Info", "icon_info", {-390, 450},
             Handler(screen, [](AnimationManager& c) { c.Info(); }), 110);
  CloseButton(scene, screen);
  return screen;
}

// Title, picture and text are made empty as named places for the Tutorial component's pages. There
// is no close button, so "Play" is the only button that leads out of this screen.
GameObject& BuildTutorial(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "Tutorial");
  // The frame's own title is left blank because the "Title" text below takes its place.
  PanelBackground(scene, screen, "");
  screen.AddComponent<Tutorial>();
  PanelText(scene, screen, "Title", "", 60, {780, 100}, {0, 425}, Color::White());
  UiElement(scene, screen, "Picture", {240, 240}, {0, 200}).AddComponent<Image>().preserveAspect = true;
  Text& text = PanelText(scene, screen, "Text", "", 50, {780, 340}, {0, -90});
  text.bold = false;
  ActionButton(scene, screen, "Play", "button_green", Tr("Got it"), {0, -370},
               Handler(screen, [](AnimationManager& c) { c.PlayTutorial(); }));
  return screen;
}

namespace {

// A small question panel whose Yes runs the menu controller's Quit (in a level: the life back and the map;
// elsewhere: the game ends) and whose No just hides it.
GameObject& QuitQuestion(Scene& scene, GameObject& canvas, const char* name, const std::string& question) {
  GameObject& screen = MenuScreen(scene, canvas, name);
  PanelBackground(scene, screen, question, true);
  // No hides the panel through ExitClose, which takes the object to hide, so the handler carries a
  // Ref to the screen it belongs to.
  Ref<GameObject> self = RefTo(screen);
  ActionButton(scene, screen, "Yes", "button_red", Tr("Yes"), {-160, -70},
               Handler(screen, [](AnimationManager& c) { c.Quit(); }), {280, 120});
  ActionButton(scene, screen, "No", "button_green", Tr("No"), {160, -70},
               Handler(screen,
                       [self](AnimationManager& c) {
                         c.PlaySoundButton();
                         if (GameObject* s = self.get()) c.ExitClose(*s);
                       }),
               {280, 120});
  return screen;
}

}  // namespace

// The exit and leave questions differ only in object name and wording; a change to the buttons in
// QuitQuestion reaches both.
GameObject& BuildExitGame(Scene& scene, GameObject& canvas) {
  return QuitQuestion(scene, canvas, "ExitGame", Tr("Leave the game?"));
}

GameObject& BuildLeaveLevel(Scene& scene, GameObject& canvas) {
  return QuitQuestion(scene, canvas, "LeaveLevel", Tr("Leave this level?"));
}

// The banner has a canvas of its own at sorting order 30, above the title's and the map's canvases
// at 10, so a message stays readable over an open menu.
GameObject& BuildToast(Scene& scene) {
  GameObject& layer = scene.CreateObject("CanvasToast");
  layer.AddComponent<Canvas>().sortingOrder = 30;
  GameObject& toast = UiElement(scene, layer, "Toast", {1000, 120}, {0, -700});
  GameObject& background = UiElement(scene, toast, "Background", {600, 120}, {0, 0});
  background.AddComponent<Image>().color = Color{0.09f, 0.16f, 0.32f, 0.92f};
  Text& message = PanelText(scene, toast, "Message", "", 46, {1000, 120}, {0, 0}, Color::White());
  message.outline = kOutline;
  // Attached after the background and message, so that both children exist by the time the
  // component starts.
  toast.AddComponent<Toast>();
  return toast;
}

namespace {

// Runs a handler of the settings panel's controller: the slide-out's toggles are the panel's own.
std::function<void()> SettingsHandler(Scene& scene, MenuHandler handler) {
  // The panel is looked up at each click, not when the button is made, so these buttons may be
  // built before or after "MenuSettings". If the panel or its controller is missing, the click
  // does nothing. The scene is captured by reference and has to outlive the button.
  return [&scene, handler = std::move(handler)] {
    if (GameObject* panel = CanvasMenu(scene, "MenuSettings"))
      if (auto* controller = panel->GetComponent<AnimationManager>()) handler(*controller);
  };
}

// The slide-out's version of AudioToggle, with the same marker and cross but no caption. The slot
// has no menu controller, so the click goes through SettingsHandler to the one on the settings
// panel.
GameObject& SlideOutToggle(Scene& scene, GameObject& slot, const char* name, const char* icon,
                           const char* markName, void (AnimationManager::*toggle)(GameObject&)) {
  GameObject& button = IconButton(scene, slot, name, icon, {Setting_ani::kClosedX, 0}, {}, 130);
  GameObject& marker = UiElement(scene, button, markName, {130, 130}, {0, 0});
  marker.AddComponent<AudioSettingsUI>();
  GameObject& cross = UiElement(scene, marker, "Mark", {96, 96}, {0, 0});
  cross.AddComponent<Image>("icon_off").preserveAspect = true;
  cross.SetActive(false);
  Ref<GameObject> mark = RefTo(cross);
  button.GetComponent<Button>()->onClick = SettingsHandler(scene, [mark, toggle](AnimationManager& c) {
    if (GameObject* m = mark.get()) (c.*toggle)(*m);
  });
  // Starts switched off at the closed position; the gear's Setting_ani gets a pointer to the
  // button and brings it out.
  button.SetActive(false);
  return button;
}

}  // namespace

GameObject& BuildSettingsSlideOut(Scene& scene, GameObject& slot) {
  // The toggles first, so the gear is drawn over them as they slide out from under it.
  GameObject& music =
      SlideOutToggle(scene, slot, "music", "icon_music", "MusicOff", &AnimationManager::MusicOff);
  GameObject& sound =
      SlideOutToggle(scene, slot, "Sound", "icon_sound", "SoundOff", &AnimationManager::SoundOff);
  GameObject& gear = IconButton(scene, slot, "Settings", "icon_settings", {0, 0}, {}, 140);
  auto& slide = gear.AddComponent<Setting_ani>();
  // Plain pointers to the two toggles. All three buttons hang under the same slot, so they should
  // be removed together.
  slide.music = &music;
  slide.Sound = &sound;
  Ref<Setting_ani> owner(slide);
  gear.GetComponent<Button>()->onClick = [owner] {
    if (Setting_ani* s = owner.get()) s->OnSetrting();
  };
  return gear;
}

// Opens the information from outside the settings panel but on that panel's controller, so a scene
// using this button also needs "MenuSettings" under its canvas.
GameObject& BuildInfoButton(Scene& scene, GameObject& slot) {
  return IconButton(scene, slot, "Info", "icon_info", {0, 0},
                    SettingsHandler(scene,
                                    [](AnimationManager& c) {
                                      c.PlaySoundButton();
                                      c.Info();
                                    }),
                    140);
}

GameObject& BuildLanguageButton(Scene& scene, GameObject& parent, Vec2 position) {
  GameObject& button = UiElement(scene, parent, "Language", {460, 110}, position);
  button.AddComponent<Image>("button_blue");
  // The Ref is taken from the component as it is added, so the click handler can check that the
  // switch still exists before moving to the next language.
  Ref<LanguageSwitch> language(button.AddComponent<LanguageSwitch>());
  button.AddComponent<Button>().onClick = [language] {
    if (LanguageSwitch* s = language.get()) s->Next();
  };
  // Starts empty and may shrink to fit: language names differ in length, and the 420 wide box
  // leaves 20 free on each side of the button.
  PanelText(scene, button, "State", "", 42, {420, 110}, {0, 4}, Color::White()).fitWidth = true;
  return button;
}

// Menus made later are drawn over earlier ones, so the order of these calls is the stacking order.
// A menu opened from another has to be built after it: the gem shop follows the life and boost
// shops, and the leave question follows the settings panel that asks it.
void BuildCommonMenus(Scene& scene, GameObject& canvas) {
  BuildBoostShop(scene, canvas);
  BuildSettingsPanel(scene, canvas);
  BuildTutorial(scene, canvas);
  BuildLiveShop(scene, canvas);
  BuildGemsShop(scene, canvas);  // over the life and boost shops, which open it when gems run short
  BuildExitGame(scene, canvas);
  if (scene.activeSceneName() == "game") BuildLeaveLevel(scene, canvas);  // over the pause panel
  BuildToast(scene);
  // The menus' keys: back, and the focus the arrows move (no object of its own: every object made before a
  // level's field shifts the numbers in the bubbles' names).
  GameObject& keys = scene.CreateObject("BackKey");
  keys.AddComponent<BackKey>();
  keys.AddComponent<MenuFocus>();
  AddSceneFadeIn(scene);
}

}  // namespace qv::scenes
