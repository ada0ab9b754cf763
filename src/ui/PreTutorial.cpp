#include "ui/PreTutorial.h"

#include <string>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/i18n.h"
#include "platform/ui.h"
#include "ui/SoundBase.h"
#include "ui/Tutorial.h"
#include "ui/level_title.h"

namespace qv {

void PreTutorial::OnEnable() {
  const size_t mode = static_cast<size_t>(LevelData::mode);
  GameObject& panel = gameObject();
  const TutorialEntry* lesson = Tutorial::Texts(scene()).ForLevel(TutorialLevel(scene()));
  if (!panel.children().empty())
    if (auto* image = panel.children().front()->GetComponent<Image>()) {
      // A lesson shows what it brings (the light, the cloud, the animal); other levels the mode's goal. The
      // picture keeps the panel's frame for it (its aspect kept) rather than its native size.
      if (lesson && !lesson->picture.empty())
        image->sprite = lesson->picture;
      else if (mode < pictures.size())
        image->sprite = pictures[mode];
    }
  // A level of the player's own (tried from the editor, or from "My levels") is named so, and the panel
  // says what it does not do.
  const std::optional<std::string> own = OwnLevelTitle(scene());
  if (GameObject* title = panel.FindChild("Title"))
    if (auto* text = title->GetComponent<Text>())
      if (const mainscript* controller = mainscript::Instance.get())
        text->text = LevelTitle(scene(), controller->currentLevel);
  if (GameObject* goal = panel.FindChild("Goal"))
    if (auto* text = goal->GetComponent<Text>(); text && mode < goals.size()) text->text = goals[mode];
  if (GameObject* tip = panel.FindChild("Tip"))
    if (auto* text = tip->GetComponent<Text>())
      // The lesson's text alone: the panel's heading is the level and its goal, and the text may hold a colon
      // of its own ("Aim and let go: ...").
      text->text = own ? Tr("Your own level: it earns no stars on the map and costs no life.")
                   : lesson ? Tr(lesson->text)
                            : "";
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 0));
}

void PreTutorial::Stop() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 1));
  // Play is started before the panel hides itself; without a GamePlay instance the panel still
  // closes.
  if (GamePlay* holder = GamePlay::Instance.get()) holder->SetGameStatus(GameState::Playing);
  gameObject().SetActive(false);
}

}  // namespace qv
