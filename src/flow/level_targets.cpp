// The targets of the turn controller: the settle sequence after a pop in the Animals and Rounded modes, and
// the Rounded centre set free.
#include "flow/CounterFlight.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr double kSettleWait = 3;

// The centre is free when every bubble still under the field root, apart from the centre itself and the
// pushed-out "Ball" bubbles, has burst already.
bool CentreIsFree(const GameObject* field) {
  if (!field) return false;
  for (const GameObject* bubble : field->children()) {
    if (bubble->tag == "centerball" || bubble->tag == "Ball") continue;
    const ball* record = bubble->GetComponent<ball>();
    if (!record || !record->Destroyed()) return false;
  }
  return true;
}

}  // namespace

void mainscript::CheckFreeChicken() {
  const ModeGame mode = LevelData::mode;
  if (mode == ModeGame::Animals || (mode == ModeGame::Rounded && CurrentGameState() == GameState::Playing))
    StartRoutine(CheckFreeChickenCor());
}

Routine mainscript::CheckFreeChickenCor() {
  co_await EndOfFrame();
  SetCurrentGameState(GameState::WaitForTarget2);
  co_await Seconds(kSettleWait);
  if (LevelData::mode == ModeGame::Rounded && CentreIsFree(Balls.get())) {
    SetCurrentGameState(GameState::WaitForTarget2);
    if (GameObject* centre = scene().FindWithTag("centerball")) {
      if (auto* sprite = centre->GetComponent<SpriteRenderer>()) sprite->sortingLayer = "UI layer";
      TargetCounter += 1;
      SendToCounter(*centre);
    }
    co_return;  // the outcome check sees the target reached while the state is WaitForTarget2
  }
  GetColorsInGame();
  // A level that has been won or lost meanwhile stays so: only the settle wait gives way to play again.
  const GameState state = CurrentGameState();
  if (state != GameState::Win && state != GameState::GameOver) SetCurrentGameState(GameState::Playing);
}

}  // namespace qv
