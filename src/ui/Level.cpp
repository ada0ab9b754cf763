#include "ui/Level.h"

#include <string>

#include "platform/prefs.h"
#include "profile/InitScript.h"
#include "profile/ProfileKeys.h"

namespace qv {

void Level::Start() {
  const Prefs* prefs = scene().Service<Prefs>();
  if (!prefs) return;
  open_ = number == 1 || ReadInt(*prefs, keys::LevelScore, ScoreKey(number - 1)) > 0;
  if (open_) {
    if (GameObject* lock = lockimage.get()) lock->SetActive(false);
    if (Text* text = label.get()) text->text = std::to_string(number);
  }
  const int32_t stars = ReadInt(*prefs, keys::StarsCount, StarsCountKey(number));
  for (int i = 1; i <= 3; ++i)
    if (GameObject* star = gameObject().FindChild("Star" + std::to_string(i))) star->SetActive(i <= stars);
}

void Level::StartLevel() {
  InitScript* profile = InitScript::Instance.get();
  if (!open_ || !profile) return;
  const int32_t level = number;
  // Run by the profile controller, which outlives the list that closes now.
  Ref<InitScript> owner(profile);
  profile->Invoke(
      [owner, level] {
        if (InitScript* p = owner.get()) p->OnLevelClicked(nullptr, {level});
      },
      kClickDelay);
}

}  // namespace qv
