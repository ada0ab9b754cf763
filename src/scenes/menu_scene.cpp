#include "scenes/menu_scene.h"

#include "engagement/randomAds.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"

namespace qv::scenes {
namespace {

constexpr float kCameraHalfHeight = 7.1f;

void BuildBackdrop(Scene& scene) {
  BuildMainCamera(scene, kCameraHalfHeight, Color::Rgb(0x4FB3EA));

  GameObject& backdrop = scene.CreateObject("Background");
  auto& picture = backdrop.AddComponent<SpriteRenderer>("background_menu");
  picture.drawSize = Vec2{2 * kCameraHalfHeight * 9.f / 16.f, 2 * kCameraHalfHeight};

  GameObject& music = scene.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = "music_menu";
  source.loop = true;
  source.music = true;
  source.playOnAwake = true;
}

GameObject& Slot(Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 at) {
  GameObject& slot = UiElement(scene, parent, name, {160, 160}, at);
  RectTransform& rect = RectTransform::Of(slot);
  rect.anchorMin = rect.anchorMax = anchor;
  return slot;
}

void BuildPlayMain(Scene& scene, GameObject& canvas) {
  GameObject& menu = scene.CreateObject("PlayMain", &canvas);
  RectTransform::Of(menu).Stretch();
  UiElement(scene, menu, "Logo", {980, 460}, {0, 470}).AddComponent<Image>("title_logo").preserveAspect =
      true;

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
  if (GameObject* menu = canvas.FindChild("PlayMain")) randomAds::Build(scene, *menu, {0, 20});
  BuildCommonMenus(scene, canvas);
  if (GameObject* slot = canvas.FindChild("PlayMain/SettingsSlot")) BuildSettingsSlideOut(scene, *slot);
  if (GameObject* slot = canvas.FindChild("PlayMain/SoundSlot")) BuildInfoButton(scene, *slot);
}

void RegisterMenuScene(Scene& scene) {
  scene.RegisterScene(kMenuSceneName, BuildMenuScene);
}

}  // namespace qv::scenes
