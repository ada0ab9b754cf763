// The level-start menu "MenuPlay": which level, what it asks for, the best stars and score won on it so far,
// and the buttons to play it or to close the menu.
#include <string>

#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/map_scene_parts.h"
#include "ui/Counter.h"
#include "ui/Offlineleadboard.h"
#include "ui/TargetIcon.h"

namespace qv::scenes {
namespace {

constexpr Color kInk = Color::Rgb(0x3B2A58);

Text& MenuText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
               Vec2 box, Vec2 position, Color color = kInk) {
  GameObject& o = UiElement(scene, parent, name, box, position);
  auto& text = o.AddComponent<Text>(std::move(content));
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = color;
  return text;
}

void BuildTitle(Scene& scene, GameObject& menu) {
  GameObject& title = UiElement(scene, menu, "Heading", {780, 110}, {0, 425});
  MenuText(scene, title, "LevelCaption", "Level", 64, {260, 110}, {-60, 0}, Color::White());
  MenuText(scene, title, "Level", "", 64, {200, 110}, {110, 0}, Color::White())
      .gameObject()
      .AddComponent<Counter>();
}

void BuildGoal(Scene& scene, GameObject& menu) {
  GameObject& icon = UiElement(scene, menu, "TargetIcon", {150, 150}, {-150, 110});
  icon.AddComponent<Image>("target_star").preserveAspect = true;
  icon.AddComponent<TargetIcon>().targets = {"target_star", "animal_chick"};
  MenuText(scene, menu, "TargetDescription", "", 56, {300, 100}, {60, 110})
      .gameObject()
      .AddComponent<Counter>();
}

void BuildBestStars(Scene& scene, GameObject& menu) {
  GameObject& stars = UiElement(scene, menu, "Image", {640, 200}, {0, 290});
  for (int i = 1; i <= 3; ++i) {
    const Vec2 at{-200.f + 200.f * static_cast<float>(i - 1), i == 2 ? 20.f : -8.f};
    const float size = i == 2 ? 170.f : 140.f;
    UiElement(scene, stars, "StarSlot" + std::to_string(i), {size, size}, at)
        .AddComponent<Image>("star_empty");
    GameObject& star = UiElement(scene, stars, "Star" + std::to_string(i), {size, size}, at);
    star.AddComponent<Image>("star_full");
    star.SetActive(false);
  }
}

void BuildBestScore(Scene& scene, GameObject& menu) {
  GameObject& best = UiElement(scene, menu, "Leaderboard", {600, 70}, {0, -60});
  MenuText(scene, best, "Caption", "Best", 40, {200, 70}, {-90, 0});
  GameObject& slot = UiElement(scene, best, "Slot", {300, 70}, {80, 0});
  MenuText(scene, slot, "Score", "", 44, {300, 70}, {0, 0});
  best.AddComponent<Offlineleadboard>();
}

}  // namespace

void BuildMenuPlay(Scene& scene, GameObject& canvas) {
  GameObject& menu = scene.CreateObject("MenuPlay", &canvas);
  RectTransform::Of(menu).Stretch();
  menu.AddComponent<Image>().color = Color{0.05f, 0.05f, 0.15f, 0.45f};  // dims the map and takes the pointer
  UiElement(scene, menu, "Panel", {900, 1000}, {0, 0}).AddComponent<Image>("panel");
  BuildTitle(scene, menu);
  BuildBestStars(scene, menu);
  BuildGoal(scene, menu);
  BuildBestScore(scene, menu);

  GameObject& play = UiElement(scene, menu, "Play", {420, 140}, {0, -300});
  play.AddComponent<Image>("button_green");
  play.AddComponent<Button>();
  MenuText(scene, play, "Label", "Play", 60, {420, 140}, {0, 6}, Color::White());

  GameObject& close = UiElement(scene, menu, "Close", {120, 120}, {390, 450});
  close.AddComponent<Image>("button_round");
  close.AddComponent<Button>();
  UiElement(scene, close, "Cross", {70, 70}, {0, 0}).AddComponent<Image>("icon_close").preserveAspect = true;
  BindMenuPlay(scene, menu);
  menu.SetActive(false);
}

}  // namespace qv::scenes
