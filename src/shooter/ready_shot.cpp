/*
 * Finds the bubble a release would fire by ruling out a flying shot and blocked game states first,
 * then following the catapult slot to its bubble.
 */
#include "shooter/ready_shot.h"

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "shooter/ball.h"

namespace qv {

bool ShotInFlight(const mainscript& controller) {
  const GameObject* shot = controller.newBall2.get();
  const ball* record = shot ? shot->GetComponent<ball>() : nullptr;
  // A shot object with no ball record still counts as flying.
  return shot && !(record && record->Destroyed());
}

const GameObject* ReadyShot(const mainscript& controller) {
  if (ShotInFlight(controller) || controller.gameOver || mainscript::StopControl) return nullptr;
  const GameState state = CurrentGameState();
  if (state != GameState::Playing && state != GameState::WaitForTarget2) return nullptr;
  const GameObject* slot = controller.boxCatapult.get();
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  const GameObject* bubble = cell ? cell->Busy() : nullptr;
  const ball* record = bubble ? bubble->GetComponent<ball>() : nullptr;
  // The catapult holds its bubble from the start of the glide in, so holding one is not enough:
  // newBall must be set too.
  return record && record->newBall && !record->launched ? bubble : nullptr;
}

}  // namespace qv
