// The map's list "MyLevels": the levels the player made in the editor and saved (`my-levels/N.txt`), each a
// button that plays it in the ordinary game scene as a level of the player's own: on a copy of the profile,
// so it earns no stars on the map and costs no life, and back to the map after it.
#include <string>
#include <vector>

#include "editor/level_draft.h"
#include "editor/my_levels.h"
#include "flow/level_trial.h"
#include "platform/i18n.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/map_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"
#include "ui/Toast.h"

namespace qv::scenes {
namespace {

constexpr int kColumns = 5;
constexpr int kShown = 20;  // four rows of five fill the panel
constexpr Vec2 kCell{150, 170};
constexpr float kToastSeconds = 5;

// Plays my level `number`; a text the level reader refuses (one copied in from elsewhere) is said instead.
void PlayMyLevel(Scene& scene, int number) {
  auto* store = scene.Service<editor::MyLevels>();
  auto* trial = scene.Service<LevelTrialService>();
  if (!store || !trial) return;
  const std::string name = std::to_string(number);
  const std::optional<std::string> text = store->Load(number);
  const editor::DraftRead read = text ? editor::ReadLevelText(*text)
                                      : editor::DraftRead{std::nullopt, Tr("it cannot be read")};
  if (!read.draft) {
    Toast::ShowMessage(TrFormat("My level {0} cannot be played: {1}", {name, read.problem}), kToastSeconds);
    return;
  }
  trial->Try(*text, "map", TrFormat("My level {0}", {name}));
}

void BuildMyLevelButton(Scene& scene, GameObject& grid, GameObject& list, int number, Vec2 at) {
  Scene* s = &scene;
  Ref<GameObject> panel(list);
  GameObject& o = UiElement(scene, grid, "MyLevel" + std::to_string(number), {130, 130}, at);
  o.AddComponent<Image>("map_level_button");
  PanelText(scene, o, "Label", std::to_string(number), 50, {120, 130}, {0, 4}, Color::White()).fitWidth = true;
  o.AddComponent<Button>().onClick = [s, panel, number] {
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
    if (GameObject* p = panel.get())
      if (auto* controller = p->GetComponent<AnimationManager>()) controller->CloseMenu();
    PlayMyLevel(*s, number);
  };
}

}  // namespace

void BuildMyLevelsList(Scene& scene, GameObject& canvas) {
  GameObject& list = MenuScreen(scene, canvas, "MyLevels");
  PanelBackground(scene, list, Tr("My levels"));
  const auto* store = scene.Service<editor::MyLevels>();
  const std::vector<int> numbers = store ? store->Numbers() : std::vector<int>();
  // Wrapped on up to three lines: on one it shrank too small to read.
  Text& note = PanelText(scene, list, "Note", "", 34, {780, 130}, {0, -385});
  if (numbers.empty())
    note.text = Tr("No level of yours is saved yet: make one with \"Make a level\" on the title.");
  else
    note.text = Tr("Your own levels earn no stars on the map and cost no life.");
  GameObject& grid = UiElement(scene, list, "Grid", {kColumns * kCell.x, 4 * kCell.y}, {0, 0});
  // The newest levels first when there are more than the panel holds.
  const size_t first = numbers.size() > kShown ? numbers.size() - kShown : 0;
  for (size_t i = first; i < numbers.size(); ++i) {
    const int k = static_cast<int>(i - first);
    const Vec2 at{(static_cast<float>(k % kColumns) - (kColumns - 1) / 2.f) * kCell.x,
                  (1.5f - static_cast<float>(k / kColumns)) * kCell.y};
    BuildMyLevelButton(scene, grid, list, numbers[i], at);
  }
  CloseButton(scene, list);
}

}  // namespace qv::scenes
