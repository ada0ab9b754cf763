/*
 * Fills the score text on show and empties it on hide, with the number coming from the turn
 * controller or from the store.
 */
#include "ui/Offlineleadboard.h"

#include <string>

#include "flow/level_results.h"
#include "flow/mainscript.h"
#include "platform/i18n.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"
#include "profile/ProfileKeys.h"
#include "ui/profile_values.h"

namespace qv {

void Offlineleadboard::SetText(const std::string& value) {
  if (GameObject* slot = gameObject().FindChild("Slot"))
    if (GameObject* score = slot->FindChild("Score"))
      if (auto* text = score->GetComponent<Text>()) text->text = value;
}

void Offlineleadboard::OnEnable() {
  // Without a turn controller, a slot marked beforeThisPlay falls through to the stored best.
  if (const mainscript* controller = mainscript::Instance.get(); beforeThisPlay && controller) {
    const int32_t best = controller->bestScoreBeforeWin;
    SetText(best > 0 ? FormatNumber(best) : "");
    if (GameObject* caption = gameObject().FindChild("Caption")) caption->SetActive(best > 0);
    return;
  }
  const Prefs* prefs = scene().Service<Prefs>();
  // A missing store counts as 0, which is formatted like other scores, not blanked as above.
  const int32_t best = prefs ? ReadInt(*prefs, keys::LevelScore, ScoreKey(StoredOpenLevel(scene()))) : 0;
  SetText(FormatNumber(best));
}

void Offlineleadboard::OnDisable() {
  SetText("");
}

}  // namespace qv
