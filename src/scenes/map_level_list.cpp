// The map's level list "LevelList": the twenty levels of the stretch the player has reached as numbered
// `Level` buttons with their best stars and scores, for a quick pick without scrolling the road.
#include <string>

#include "platform/i18n.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/LevelsMap.h"
#include "profile/ProfileKeys.h"
#include "scenes/game_scene_parts.h"
#include "scenes/map_layout.h"
#include "scenes/map_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/Level.h"

namespace qv::scenes {
namespace {

constexpr int kColumns = 5;
constexpr Vec2 kCell{150, 190};

// The first level of the stretch that holds the highest open level.
int FirstLevelOfReachedStretch(const Scene& scene, int levelCount) {
  const Prefs* prefs = scene.Service<Prefs>();
  int reached = 1;
  while (prefs && reached < levelCount && ReadInt(*prefs, keys::StarsCount, StarsCountKey(reached)) > 0)
    ++reached;
  return (reached - 1) / MapLayout::kLevelsPerStretch * MapLayout::kLevelsPerStretch + 1;
}

void BuildLevelButton(Scene& scene, GameObject& grid, GameObject& list, int number, Vec2 at) {
  GameObject& o = UiElement(scene, grid, "Level" + std::to_string(number), {130, 130}, at);
  o.AddComponent<Image>("map_level_button");
  auto& level = o.AddComponent<Level>();
  level.number = number;
  level.label = &PanelText(scene, o, "Label", "", 50, {130, 130}, {0, 4}, Color::White());
  // Level 1 is always open: its button gets its number and no lock (its Start would look for a score
  // before the first level).
  if (number == 1) {
    level.label->text = std::to_string(number);
  } else {
    GameObject& lock = UiElement(scene, o, "Lock", {130, 130}, {});
    lock.AddComponent<Image>("map_node_locked");
    UiElement(scene, lock, "Padlock", {60, 60}, {0, 0}).AddComponent<Image>("icon_lock").preserveAspect =
        true;
    level.lockimage = &lock;
  }
  for (int i = 1; i <= 3; ++i) {
    GameObject& star =
        UiElement(scene, o, "Star" + std::to_string(i), {40, 40}, {-42.f + 42.f * (i - 1), -78});
    star.AddComponent<Image>("star_full");
    star.SetActive(false);
  }
  const Prefs* prefs = scene.Service<Prefs>();
  const int32_t best = prefs ? ReadInt(*prefs, keys::LevelScore, ScoreKey(number)) : 0;
  if (best > 0) PanelText(scene, o, "Best", FormatNumber(best), 26, {150, 30}, {0, -108});
  Ref<Level> self(level);
  Ref<GameObject> panel(list);
  o.AddComponent<Button>().onClick = [self, panel] {
    Level* button = self.get();
    if (!button || LevelsMap::IsLevelLocked(button->number)) return;
    if (GameObject* p = panel.get())
      if (auto* controller = p->GetComponent<AnimationManager>()) controller->CloseMenu();
    button->StartLevel();
  };
}

}  // namespace

void BuildLevelList(Scene& scene, GameObject& canvas, int levelCount) {
  GameObject& list = MenuScreen(scene, canvas, "LevelList");
  const int first = FirstLevelOfReachedStretch(scene, levelCount);
  const int last = std::min(levelCount, first + MapLayout::kLevelsPerStretch - 1);
  PanelBackground(scene, list, Tr(MapLayout::ThemeOf(first).name));
  GameObject& grid = UiElement(scene, list, "Grid", {kColumns * kCell.x, 4 * kCell.y}, {0, -20});
  for (int number = first; number <= last; ++number) {
    const int k = number - first;
    const Vec2 at{(static_cast<float>(k % kColumns) - (kColumns - 1) / 2.f) * kCell.x,
                  (1.5f - static_cast<float>(k / kColumns)) * kCell.y};
    BuildLevelButton(scene, grid, list, number, at);
  }
  CloseButton(scene, list);
}

}  // namespace qv::scenes
