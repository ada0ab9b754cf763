/*
 * Carries out the end-of-level buttons. Both ways of leaving work out a level number and hand it
 * to one shared routine, which stores it only when there is no map to go to. The continue offer
 * stays in the level instead: it takes the gems, raises the limit and sets the game state before
 * it closes its panel.
 */
#include "ui/level_end_actions.h"

#include <string>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "profile/InitScript.h"
#include "profile/ProfileKeys.h"
#include "ui/CanvasMenus.h"
#include "ui/ContinueOffer.h"
#include "ui/SoundBase.h"
#include "ui/profile_values.h"

namespace qv {
namespace {

int32_t CurrentLevel(const Scene& scene) {
  const mainscript* controller = mainscript::Instance.get();
  return controller ? controller->currentLevel : StoredOpenLevel(scene);
}

// Without a Resources service no level counts as existing, so a win then leads back to the same
// level.
bool LevelExists(const Scene& scene, int32_t level) {
  const Resources* resources = scene.Service<Resources>();
  return resources && resources->FilePath("Levels/" + std::to_string(level), ".txt").has_value();
}

void Leave(Scene& scene, int32_t nextLevel) {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
  if (scene.HasScene("map")) {
    scene.LoadScene("map");
    return;
  }
  // Stored before the load, so that the reloaded scene finds the new number. Without a store the
  // scene is loaded all the same.
  if (Prefs* prefs = scene.Service<Prefs>()) {
    WriteInt(*prefs, keys::OpenLevel, nextLevel);
    prefs->Save();
  }
  scene.LoadScene("game");
}

}  // namespace

void LeaveAfterWin(Scene& scene) {
  const int32_t level = CurrentLevel(scene);
  // After a win on level 5 this passes 6 when the text "Levels/6" is found, else 5 again.
  Leave(scene, LevelExists(scene, level + 1) ? level + 1 : level);
}

void LeaveAfterLoss(Scene& scene) {
  Leave(scene, CurrentLevel(scene));
}

void ContinueForGems(Scene& scene) {
  InitScript* profile = InitScript::Instance.get();
  // A balance of exactly the price is enough. A refused press makes no click, since this test
  // comes before the sound.
  if (!profile || InitScript::Gems < ContinueOffer::kPrice) return;
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
  profile->SpendGems(ContinueOffer::kPrice);
  LevelData::SetLimitAmount(LevelData::LimitAmount() + ContinueOffer::kMoreMoves);
  SetCurrentGameState(GameState::WaitAfterClose);
  SetMenuActive(scene, "MenuPreGameOver", false);
}

void TurnDownContinue(Scene& scene) {
  if (const SoundBase* bank = SoundBase::Instance.get()) {
    bank->PlayOneShot(bank->click);
    bank->PlayOneShot(bank->gameOver);
  }
  SetMenuActive(scene, "MenuGameOver", true);
  SetMenuActive(scene, "MenuPreGameOver", false);
}

}  // namespace qv
