#include "ui/PreTutorial.h"

#include "flow/GamePlay.h"
#include "levels/level_data.h"
#include "platform/ui.h"

namespace qv {

void PreTutorial::OnEnable() {
  const size_t mode = static_cast<size_t>(LevelData::mode);
  GameObject& panel = gameObject();
  if (!panel.children().empty() && mode < pictures.size())
    if (auto* image = panel.children().front()->GetComponent<Image>()) {
      image->sprite = pictures[mode];
      image->SetNativeSize();
    }
  if (GameObject* goal = panel.FindChild("Goal"))
    if (auto* text = goal->GetComponent<Text>(); text && mode < goals.size()) text->text = goals[mode];
}

void PreTutorial::Stop() {
  if (GamePlay* holder = GamePlay::Instance.get()) holder->SetGameStatus(GameState::Playing);
  gameObject().SetActive(false);
}

}  // namespace qv
