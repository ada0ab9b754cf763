/*
 * Fills the result panel at each showing from the turn controller and the score; without a
 * controller it shows no stars and takes the level number from the store.
 */
#include "ui/LevelCompletePanel.h"

#include <string>

#include "flow/mainscript.h"
#include "platform/ui/text.h"
#include "ui/profile_values.h"

namespace qv {
namespace {

void SetText(GameObject& root, std::string_view path, const std::string& value) {
  if (GameObject* o = root.FindChild(path))
    if (auto* text = o->GetComponent<Text>()) text->text = value;
}

}  // namespace

void LevelCompletePanel::OnEnable() {
  GameObject& panel = gameObject();
  const mainscript* controller = mainscript::Instance.get();
  const int32_t stars = controller ? controller->stars : 0;
  if (GameObject* holder = panel.FindChild("MenuComplete"))
    for (int32_t i = 1; i <= 3; ++i)
      if (GameObject* star = holder->FindChild("Star" + std::to_string(i))) star->SetActive(i <= stars);
  SetText(panel, "ScoresMenuComplete", std::to_string(mainscript::Score));
  SetText(panel, "Title",
          "Level " + std::to_string((controller ? controller->currentLevel : StoredOpenLevel(scene()))));
}

}  // namespace qv
