/*
 * Polls until a turn controller exists and play has begun, then hands it both bonus routines and
 * disables itself.
 */
#include "boosts/BonusPickups.h"

#include "flow/GamePlay.h"
#include "flow/mainscript.h"

namespace qv {

void BonusPickups::Update() {
  mainscript* controller = mainscript::Instance.get();
  if (!controller || CurrentGameState() != GameState::Playing) return;
  controller->StartRoutine(controller->startBonusLiana());
  controller->StartRoutine(controller->startBonusScore());
  SetEnabled(false);
}

}  // namespace qv
