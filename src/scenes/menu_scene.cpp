/*
 * Builds the title screen and registers it as a scene. BuildMenuScene lays down the sound bank,
 * the camera with its sky and music, and then a canvas holding the title menu and the common
 * menus. The title menu leaves two empty slots in its lower corners, which are found again by path
 * and filled at the end. The buttons in those slots act through the settings panel's controller,
 * so they depend on the common menus being built under the same canvas.
 */
#include "scenes/menu_scene.h"

#include <string>

#include "engagement/randomAds.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/RisingBubble.h"

namespace qv::scenes {
namespace {

// Half the height of the view in world units; the backdrop's size and the bubbles' limits are
// derived from it.
constexpr float kCameraHalfHeight = 7.1f;

// Soap bubbles drifting up the sky behind the menu, each at its own size, pace and sway.
void BuildSkyBubbles(Scene& scene) {
  struct Drift {
    Vec2 start;
    float size, speed, sway, swayTime;
  };
  constexpr Drift kDrifts[] = {
      {{-3.1f, -5.5f}, 0.9f, 0.45f, 0.30f, 5.0f}, {{2.6f, -2.0f}, 1.3f, 0.32f, 0.22f, 6.5f},
      {{-1.2f, 1.5f}, 0.6f, 0.55f, 0.18f, 4.2f},  {{3.3f, 4.5f}, 0.7f, 0.50f, 0.25f, 4.8f},
      {{0.8f, -6.8f}, 1.0f, 0.38f, 0.28f, 5.6f},  {{-3.5f, 3.0f}, 0.5f, 0.60f, 0.15f, 3.9f},
  };
  // Raised before it is used, so the objects are named SkyBubble1 to SkyBubble6 and each bubble
  // gets a different phase from 1 to 6.
  int n = 0;
  for (const Drift& d : kDrifts) {
    GameObject& bubble = scene.CreateObject("SkyBubble" + std::to_string(++n));
    bubble.SetLocalPosition(d.start);
    auto& picture = bubble.AddComponent<SpriteRenderer>("soap_bubble");
    picture.drawSize = Vec2{d.size, d.size};
    auto& drift = bubble.AddComponent<RisingBubble>();
    drift.speed = d.speed;
    drift.sway = d.sway;
    drift.swayTime = d.swayTime;
    drift.phase = static_cast<float>(n);
    // The limits lie a whole bubble size beyond the view: for size 0.9 they are -8.0 and 8.0
    // against a view edge of 7.1. At either limit the bubble is entirely out of sight, so no jump
    // there can be seen.
    drift.bottom = -kCameraHalfHeight - d.size;
    drift.top = kCameraHalfHeight + d.size;
  }
}

void BuildBackdrop(Scene& scene) {
  BuildMainCamera(scene, kCameraHalfHeight, Color::Rgb(0x4FB3EA));

  GameObject& backdrop = scene.CreateObject("Background");
  auto& picture = backdrop.AddComponent<SpriteRenderer>("background_menu");
  // Fills a 9:16 portrait view exactly: 14.2 high and 7.9875 wide.
  picture.drawSize = Vec2{2 * kCameraHalfHeight * 9.f / 16.f, 2 * kCameraHalfHeight};

  BuildSkyBubbles(scene);

  GameObject& music = scene.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = "music_menu";
  source.loop = true;
  source.music = true;
  source.playOnAwake = true;
}

// Makes an empty holder of fixed size pinned to one point of its parent. Setting both anchors to
// the same point keeps it from stretching with the parent, and `at` is then counted from that
// point.
GameObject& Slot(Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 at) {
  GameObject& slot = UiElement(scene, parent, name, {160, 160}, at);
  RectTransform& rect = RectTransform::Of(slot);
  rect.anchorMin = rect.anchorMax = anchor;
  return slot;
}

// Builds "PlayMain" with the logo, motto, Play, language and editor buttons. The controller is
// added to the menu itself, since the Play handler is bound to that object.
void BuildPlayMain(Scene& scene, GameObject& canvas) {
  GameObject& menu = scene.CreateObject("PlayMain", &canvas);
  RectTransform::Of(menu).Stretch();
  UiElement(scene, menu, "Logo", {980, 460}, {0, 470}).AddComponent<Image>("title_logo").preserveAspect =
      true;
  // A line of ours on the logo's ribbon.
  Text& motto = HudText(scene, menu, "Motto", Tr("Pop them, drop them, free them all!"), 34, {860, 60},
                        {0, 352}, Color::White(), true);
  motto.outline = Color::Rgb(0xA4501A);

  // The title's menu controller: its Play leaves for the map.
  menu.AddComponent<AnimationManager>().PlayOnEnable = false;  // the title is not a menu that pops up
  GameObject& play = UiElement(scene, menu, "Play", {520, 170}, {0, -330});
  play.AddComponent<Image>("button_green");
  play.AddComponent<Button>().onClick =
      Handler(menu, [](AnimationManager& controller) { controller.Play(); });
  GameObject& label = UiElement(scene, play, "Label", {520, 170}, {0, 6});
  auto& text = label.AddComponent<Text>(Tr("Play"));
  text.fontSize = 76;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::White();
  text.outline = Color::Rgb(0x1F6B2A);
  text.outlineWidth = 4;

  BuildLanguageButton(scene, menu, {0, -540});
  ActionButton(scene, menu, "Editor", "button_blue", Tr("Make a level"), {0, -700},
               [&scene] { scene.LoadScene("editor"); }, {460, 120});
  // The same distance in from the lower left and the lower right corner, hence the opposite signs
  // of x. BuildMenuScene looks both slots up by these names, and a renamed slot would simply stay
  // empty.
  Slot(scene, menu, "SettingsSlot", {0, 0}, {130, 130});
  Slot(scene, menu, "SoundSlot", {1, 0}, {-130, 130});
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  BuildSoundBank(scene);
  BuildBackdrop(scene);
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().sortingOrder = 10;
  BuildPlayMain(scene, canvas);
  // Looked up by name because BuildPlayMain returns nothing; if the menu is not found, this part
  // is left out.
  if (GameObject* menu = canvas.FindChild("PlayMain")) randomAds::Build(scene, *menu, {0, 20});
  BuildCommonMenus(scene, canvas);
  if (GameObject* slot = canvas.FindChild("PlayMain/SettingsSlot")) BuildSettingsSlideOut(scene, *slot);
  if (GameObject* slot = canvas.FindChild("PlayMain/SoundSlot")) BuildInfoButton(scene, *slot);
}

void RegisterMenuScene(Scene& scene) {
  scene.RegisterScene(kMenuSceneName, BuildMenuScene);
}

}  // namespace qv::scenes
