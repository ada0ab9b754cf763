#pragma once
// The game-state holder `GamePlay`: keeps the current game state and, when it changes, starts the sequences
// that belong to the new state (win, lose, the wait after a menu closes, the goal panel).
#include "flow/GameState.h"
#include "platform/scene.h"

namespace qv {

class GamePlay : public Component {
 public:
  static Ref<GamePlay> Instance;  // the holder of the current game scene, set when it starts

 private:
  GameState gameStatus = GameState::Playing;  // read and written through GameStatus

 public:
  bool winStarted = false;  // set by the win sequence so that it starts only once
  // The development keys W, L, D, M: on in development runs (`play --dev`, `sim`), read when the holder
  // starts.
  bool developmentKeys = false;

  GameState GameStatus() const { return gameStatus; }
  // The state setter: the same value again only restarts the wait after close (for WaitAfterClose); a new
  // value tells the ad placement controller, starts the sequence of the new state, and is then stored.
  void SetGameStatus(GameState value);

  // First in the game scene's start order (before mainscript and creatorBall): Instance is set, the banner
  // hidden.
  void Start() override;
  // Every frame: the development keys, when they are on.
  void Update() override;
  // When the holder's object is removed: Instance is cleared if it names this holder.
  void OnDestroy() override;

  // ---- sequences of the level outcome (flow/) ----
  Routine WinAction();
  Routine LoseAction();
  Routine WaitAfterClose();
  void ShowPreTutorial();
};

// The state of the current game scene's holder; BlockedGame while there is none (before it starts, or outside
// a level), so that nothing is fired or settled then.
GameState CurrentGameState();
// Writes the state through the holder's setter; nothing happens while there is no holder.
void SetCurrentGameState(GameState state);

}  // namespace qv
