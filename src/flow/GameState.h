#pragma once
// The game states of a level. Changed only through GamePlay's setter, whose side effects start the win, lose
// and wait sequences.
#include <cstdint>
#include <string_view>

namespace qv {

enum class GameState : int32_t {
  Playing = 0,          // shots may be fired, the turn step runs, the launcher refills, the lose check runs
  Highscore = 1,        // not used
  GameOver = 2,         // out of moves; the lose sequence runs
  Pause = 3,            // the boost shop is open over the level
  Win = 4,              // the win sequence runs; the launcher keeps refilling while moves remain
  WaitForPopup = 5,     // not used
  WaitAfterClose = 6,   // a menu has just closed; one second later the state returns to Playing
  BlockedGame = 7,      // the level is being prepared
  Tutorial = 8,         // not used
  PreTutorial = 9,      // the goal panel is shown; its close button returns to Playing
  WaitForTarget2 = 10,  // a settle sequence is pending after a pop (Animals, Rounded); play goes on
};

// "Playing", "GameOver", ... ; "?" for a value outside the enumeration.
std::string_view GameStateName(GameState state);

}  // namespace qv
