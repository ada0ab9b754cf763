#include "ui/BackKey.h"

#include "flow/GamePlay.h"
#include "platform/input.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/MenuAnimator.h"
#include "ui/PreTutorial.h"
#include "ui/SoundBase.h"
#include "ui/menu_navigation.h"

namespace qv {

Ref<BackKey> BackKey::Instance;

void BackKey::Awake() {
  Instance = this;
}

void BackKey::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void BackKey::Update() {
  const Input* input = scene().Service<Input>();
  if (!input || !input->KeyPressed(Key::Escape)) return;
  if (!CloseTopPanel()) OpenPanel();
}

bool BackKey::CloseTopPanel() {
  GameObject* canvas = scene().Find("Canvas");
  if (!canvas) return false;
  // Topmost first (children draw in order). Reverse iterators rather than a ranges view: the clang of the
  // fuzzing build cannot compile this standard library's ranges.
  const std::vector<GameObject*>& panels = canvas->children();
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    GameObject* panel = *it;
    // The title's own menu is the screen itself, not a panel over it: the back key asks to leave instead.
    if (!MenuOpen(*panel) || panel->name == "PlayMain") continue;
    if (auto* goal = panel->GetComponent<PreTutorial>()) {
      goal->Stop();
      return true;
    }
    auto* controller = panel->GetComponent<AnimationManager>();
    if (!controller) continue;  // a banner or a notice: the back key passes it
    if (panel->name == "MenuComplete")
      controller->Next();
    else if (panel->name == "LeaveLevel")
      controller->ExitClose(*panel);  // the question goes, the level stays paused under it
    else if (panel->name == "LevelError")
      controller->Quit();
    else
      controller->CloseMenu();
    return true;
  }
  return false;
}

void BackKey::OpenPanel() {
  Scene& s = scene();
  // The map and the editor are a step below the title: back goes there, and the title asks whether to leave
  // the game.
  if (s.activeSceneName() == "map" || s.activeSceneName() == "editor") {
    PlaySound(SoundBase::Instance ? SoundBase::Instance->click : std::string());
    s.LoadScene("menu");
    return;
  }
  if (s.activeSceneName() != "game") {
    ShowCanvasMenu(s, "ExitGame");
    return;
  }
  const GameState state = CurrentGameState();
  if (state != GameState::Playing) return;  // the level is not in play: nothing to pause
  GameObject* settings = CanvasMenu(s, "MenuSettings");
  if (auto* controller = settings ? settings->GetComponent<AnimationManager>() : nullptr)
    controller->ShowSettings(*settings);
}

}  // namespace qv
