#include "ui/Level.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "profile/LevelsMap.h"
#include "ui/menu_profile.h"

namespace qv {

bool Level::Opens() const {
  // On the map the button follows the map's locks (the level before has a star), which its press obeys: a
  // win without a star leaves a score, and a button opened by the score alone would lead nowhere.
  if (LevelsMap::ProgressManager()) return !LevelsMap::IsLevelLocked(number);
  // Level 1 looks for "Score0", which nothing writes: its button keeps its lock, as a level button of the
  // first level is never needed.
  const Prefs* prefs = scene().Service<Prefs>();
  return prefs && ReadInt(*prefs, keys::LevelScore, ScoreKey(number - 1)) > 0;
}

void Level::Start() {
  if (Opens()) {
    if (GameObject* lock = lockimage.get()) lock->SetActive(false);
    if (Text* text = label.get()) text->text = std::to_string(number);
  }
  const int32_t stars = menu_profile::BestStars(scene(), number);
  for (int32_t i = 1; i <= 3; ++i)
    if (GameObject* star = gameObject().FindChild("Star" + std::to_string(i))) star->SetActive(i <= stars);
}

void Level::StartLevel() {
  InitScript* profile = InitScript::Instance.get();
  if (!profile) {
    LogDebug("current Click===" + std::to_string(number));
    return;
  }
  if (LevelsMap::ProgressManager() && LevelsMap::IsLevelLocked(number)) return;  // as a tap on a locked node
  // Run by the profile controller, which outlives a menu that closes now.
  Ref<InitScript> owner(profile);
  const int32_t level = number;
  profile->Invoke(
      [owner, level] {
        if (InitScript* p = owner.get()) p->OnLevelClicked(nullptr, {level});
      },
      kClickDelay);
}

}  // namespace qv
