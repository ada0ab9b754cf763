// The HUD of the game scene: a top bar a player reads at a glance (moves on the left, level, score and the
// star bar in the middle, the target on the right) and the boost counts at the bottom.
#include <string>

#include "flow/ProgressBarScript.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/lives_display.h"
#include "scenes/menu_screens.h"
#include "ui/AnimationManager.h"
#include "ui/BoostButtons.h"
#include "ui/Counter.h"
#include "ui/LevelCounter.h"
#include "ui/SkipHint.h"
#include "ui/SoundBase.h"
#include "ui/TargetIcon.h"
#include "ui/level_title.h"
#include "ui/profile_values.h"

namespace qv::scenes {

GameObject& UiElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 size, Vec2 position) {
  return RectTransform::CreateElement(scene, parent, name, size, position);
}

namespace {

constexpr float kBarHeight = 170;
constexpr Color kCaption = Color::Rgb(0xCFE6FF);

// A counter label: its object's name says what it shows.
Text& CounterLabel(Scene& scene, GameObject& parent, const std::string& name, float size, Vec2 box,
                   Vec2 position) {
  Text& text = HudText(scene, parent, name, "", size, box, position, Color::White(), true);
  text.gameObject().AddComponent<Counter>();
  return text;
}

void BuildMovesWell(Scene& scene, GameObject& bar) {
  GameObject& well = UiElement(scene, bar, "MovesWell", {200, 110}, {-416, 0});
  HudText(scene, well, "MovesCaption", Tr("Moves"), 28, {190, 36}, {0, 33}, kCaption).fitWidth = true;
  CounterLabel(scene, well, "Moves", 64, {200, 72}, {0, -14});
}

void BuildScoreWell(Scene& scene, GameObject& bar, mainscript& controller) {
  GameObject& well = UiElement(scene, bar, "ScoreWell", {580, 110}, {0, 0});
  const int32_t level = LevelToPlay(scene);
  if (IsOwnLevel(level)) {
    // A level of the player's own goes by its title ("Test level", "My level 3") over the caption's and the
    // number's room: its number is no level of the map.
    HudText(scene, well, "LevelCaption", LevelTitle(scene, level), 28, {200, 40}, {-185, 30}, kCaption)
        .fitWidth = true;
  } else {
    HudText(scene, well, "LevelCaption", Tr("Level"), 28, {100, 40}, {-232, 30}, kCaption).fitWidth = true;
    // Wide enough for the three digits of the later levels on one line.
    CounterLabel(scene, well, "Level", 36, {100, 40}, {-135, 30});
  }
  HudText(scene, well, "ScoreCaption", Tr("Score"), 28, {100, 40}, {40, 30}, kCaption).fitWidth = true;
  CounterLabel(scene, well, "Score", 36, {180, 40}, {170, 30});

  GameObject& barObject = UiElement(scene, well, "StarBar", {520, 30}, {0, -24});
  barObject.AddComponent<Image>("progress_bar_bg");
  GameObject& fill = UiElement(scene, barObject, "Fill", {0, 0}, {0, 0});
  RectTransform& fillRect = *fill.GetComponent<RectTransform>();
  fillRect.anchorMin = {0, 0};  // the slider moves the right edge; the fill keeps the bar's height
  fillRect.anchorMax = {0, 1};
  fill.AddComponent<Image>("progress_bar_fill").raycastTarget = false;
  auto& slider = barObject.AddComponent<Slider>();
  slider.interactable = false;
  slider.SetValueWithoutNotify(1);  // the full bar: the star bar takes it as its full value when it starts
  barObject.AddComponent<ProgressBarScript>().slider = &slider;
  barObject.GetComponent<Image>()->raycastTarget = false;

  // Star pictures on the bar: at the markers "Star1" and "Star2" and at its end. Each earned star covers its
  // empty slot.
  controller.starsObject.clear();
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    GameObject& holder = k < 2 ? UiElement(scene, barObject, "Star" + n, {30, 50}, {0, 4})
                               : UiElement(scene, barObject, "StarEnd", {30, 50}, {250, 4});
    UiElement(scene, holder, "StarSlot" + n, {56, 56}, {0, -4}).AddComponent<Image>("star_empty");
    GameObject& star = UiElement(scene, holder, "StarEarned" + n, {62, 62}, {0, -4});
    star.AddComponent<Image>("star_full");
    star.SetActive(false);
    controller.starsObject.emplace_back(&star);
  }
}

void BuildTargetWell(Scene& scene, GameObject& bar) {
  GameObject& well = UiElement(scene, bar, "TargetWell", {200, 110}, {416, 0});
  Text& description = CounterLabel(scene, well, "TargetDescription", 28, {200, 36}, {0, 33});
  description.outline.reset();
  description.color = kCaption;
  GameObject& icon = UiElement(scene, well, "TargetIcon", {62, 62}, {-52, -14});
  auto& image = icon.AddComponent<Image>("ball_centerball");
  image.preserveAspect = true;
  icon.AddComponent<TargetIcon>().targets = {"target_star", "animal_chick"};
  CounterLabel(scene, well, "Target", 44, {120, 60}, {36, -14});
}

void BuildBoostCounts(Scene& scene, GameObject& hud, mainscript& controller) {
  GameObject& row = scene.CreateObject("Boosts", &hud);
  RectTransform& rect = RectTransform::Of(row);
  rect.anchorMin = rect.anchorMax = {1, 0};
  rect.pivot = {1, 0};
  rect.sizeDelta = {330, 110};
  rect.SetAnchoredPosition({-12, 250});
  struct Boost {
    const char* object;
    const char* icon;
    const char* count;
  };
  const Boost boosts[] = {{"FiveBalls", "icon_boost_five", "5BallsBoost"},
                          {"ColorBall", "icon_boost_color", "ColorBallBoost"},
                          {"FireBall", "icon_boost_fire", "FireBallBoost"}};
  Ref<GameObject>* slots[] = {&controller.five_Power, &controller.Color_Power, &controller.fireBust_Power};
  // The HUD's menu controller serves the three buttons.
  auto& menu = row.AddComponent<AnimationManager>();
  menu.PlayOnEnable = false;
  row.AddComponent<BoostButtons>();
  void (AnimationManager::*handlers[])() = {
      &AnimationManager::FiveBallsBoost, &AnimationManager::ColorBallBoost, &AnimationManager::FireBallBoost};
  for (int i = 0; i < 3; ++i) {
    GameObject& boost = UiElement(scene, row, boosts[i].object, {96, 96}, {-110.f + 110.f * i, 0});
    boost.AddComponent<Image>(boosts[i].icon).preserveAspect = true;
    Ref<AnimationManager> owner(menu);
    boost.AddComponent<Button>().onClick = [owner, handler = handlers[i]] {
      if (AnimationManager* c = owner.get()) (c->*handler)();
    };
    GameObject& badge = UiElement(scene, boost, "Badge", {46, 46}, {32, -32});
    badge.AddComponent<Image>("button_round");
    Text& count = CounterLabel(scene, badge, boosts[i].count, 28, {46, 46}, {0, 0});
    count.outline.reset();
    *slots[i] = &boost;
  }
}

}  // namespace

void BuildSoundBank(Scene& scene) {
  GameObject& bank = scene.CreateObject("SoundBase");
  bank.AddComponent<AudioSource>();
  bank.AddComponent<SoundBase>();
}

Text& HudText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
              Vec2 box, Vec2 position, Color color, bool outlined) {
  GameObject& o = UiElement(scene, parent, name, box, position);
  auto& text = o.AddComponent<Text>(std::move(content));
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = color;
  if (outlined) {
    text.outline = kHudOutline;
    text.outlineWidth = 3;
  }
  return text;
}

GameObject& HudCanvas(Scene& scene) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<Canvas>().sortingOrder = 2;
  return hud;
}

GameObject& HudTopBar(Scene& scene, GameObject& hud, float height) {
  GameObject& bar = scene.CreateObject("TopBar", &hud);
  RectTransform& rect = RectTransform::Of(bar);
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, height};
  bar.AddComponent<Image>("hud_bar");
  return bar;
}

Camera& BuildMainCamera(Scene& scene, float halfHeight, Color background) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.z = -10;
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = halfHeight;
  camera.backgroundColor = background;
  cameraObject.AddComponent<AudioSource>();
  return camera;
}

void BuildHud(Scene& scene, mainscript& controller) {
  LevelCounter::Ensure(scene);
  GameObject& hud = HudCanvas(scene);
  // The bar is interface: a press or release on it (the moves, the score and star bar, the target) fires no
  // shot. Its pictures and labels need no hit test of their own.
  GameObject& bar = HudTopBar(scene, hud, kBarHeight);
  BuildMovesWell(scene, bar);
  BuildScoreWell(scene, bar, controller);
  BuildTargetWell(scene, bar);
  BuildBoostCounts(scene, hud, controller);
  BuildLivesDisplay(scene, hud, {0, 0}, {10, 240});
  // The pause button sits above the boosts, below the right-hand spider perch.
  GameObject& pause = BuildPauseButton(scene, hud, {0, 0});
  RectTransform& at = RectTransform::Of(pause);
  at.anchorMin = at.anchorMax = {1, 0};
  at.pivot = {1, 0};
  at.SetAnchoredPosition({-12, 370});
  // Over the launcher while the end of a won level can be hurried.
  Text& skip = HudText(scene, hud, "SkipHint", "", 54, {800, 90}, {0, -150}, Color::White(), true);
  skip.SetEnabled(false);
  skip.gameObject().AddComponent<SkipHint>();
}

Vec2 HudTargetWorldPosition(const Scene& scene) {
  constexpr Vec2 kFallback{3.1f, 6.4f};
  const Camera* camera = Camera::Main(scene);
  GameObject* hud = scene.Find("HUD");
  GameObject* icon = hud ? hud->FindChild("TopBar/TargetWell/TargetIcon") : nullptr;
  const RectTransform* rect = icon ? icon->GetComponent<RectTransform>() : nullptr;
  if (!camera || !rect) return kFallback;
  return camera->ScreenToWorldPoint(rect->ScreenRect().center());
}

}  // namespace qv::scenes
