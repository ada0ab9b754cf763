/*
 * Maps each game state to its name with one switch case per enumerator; the views point at string
 * literals, so they stay valid for the whole run.
 */
#include "flow/GameState.h"

namespace qv {

std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::Playing:
      return "Playing";
    case GameState::Highscore:
      return "Highscore";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Pause:
      return "Pause";
    case GameState::Win:
      return "Win";
    case GameState::WaitForPopup:
      return "WaitForPopup";
    case GameState::WaitAfterClose:
      return "WaitAfterClose";
    case GameState::BlockedGame:
      return "BlockedGame";
    case GameState::Tutorial:
      return "Tutorial";
    case GameState::PreTutorial:
      return "PreTutorial";
    case GameState::WaitForTarget2:
      return "WaitForTarget2";
  }
  // Reached only by a number cast to GameState that matches no enumerator, such as 11.
  return "?";
}

}  // namespace qv
