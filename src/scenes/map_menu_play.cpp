// The level-start menu "MenuPlay": which level, what it asks for, the best stars and score won on it so far,
// and the buttons to play it or to close the menu.
#include <string>

#include "platform/i18n.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/map_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/Counter.h"
#include "ui/Offlineleadboard.h"
#include "ui/TargetIcon.h"

namespace qv::scenes {
namespace {

void BuildTitle(Scene& scene, GameObject& menu) {
  GameObject& title = UiElement(scene, menu, "Heading", {780, 110}, {0, 425});
  PanelText(scene, title, "LevelCaption", Tr("Level"), 64, {260, 110}, {-60, 0}, Color::White());
  PanelText(scene, title, "Level", "", 64, {200, 110}, {110, 0}, Color::White())
      .gameObject()
      .AddComponent<Counter>();
}

void BuildGoal(Scene& scene, GameObject& menu) {
  // The icon and the goal's text side by side, apart: a two-line translation fills the text's box.
  GameObject& icon = UiElement(scene, menu, "TargetIcon", {150, 150}, {-180, 110});
  icon.AddComponent<Image>("target_star").preserveAspect = true;
  icon.AddComponent<TargetIcon>().targets = {"target_star", "animal_chick"};
  PanelText(scene, menu, "TargetDescription", "", 46, {500, 130}, {160, 110})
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
  PanelText(scene, best, "Caption", Tr("Best"), 40, {200, 70}, {-90, 0});
  GameObject& slot = UiElement(scene, best, "Slot", {300, 70}, {80, 0});
  PanelText(scene, slot, "Score", "", 44, {300, 70}, {0, 0});
  best.AddComponent<Offlineleadboard>();
}

}  // namespace

void BuildMenuPlay(Scene& scene, GameObject& canvas) {
  // The menu controller on the screen starts the level (one life, or the life shop) and closes it; its show
  // lights the best stars under "Image".
  GameObject& menu = MenuScreen(scene, canvas, "MenuPlay");
  PanelBackground(scene, menu, "");
  BuildTitle(scene, menu);
  BuildBestStars(scene, menu);
  BuildGoal(scene, menu);
  BuildBestScore(scene, menu);
  ActionButton(scene, menu, "Play", "button_green", Tr("Play"), {0, -300},
               Handler(menu, [](AnimationManager& controller) { controller.Play(); }));
  CloseButton(scene, menu);
}

}  // namespace qv::scenes
