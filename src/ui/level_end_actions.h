#pragma once
// What the buttons of the panels at the end of a level do until the menu controller binds its own handlers.
//
// Leaving goes to the "map" scene when there is one; without it the "game" scene is loaded again, with the
// next level after a win (when its level text exists) and the same level after a loss.
#include "platform/scene.h"

namespace qv {

// "MenuComplete/Next": the level is left, towards the next one.
void LeaveAfterWin(Scene& scene);
// "MenuGameOver/Retry": the level is left to be tried again.
void LeaveAfterLoss(Scene& scene);
// "MenuPreGameOver/Continue": 12 gems buy 12 more moves and play resumes a second later; nothing without the
// gems.
void ContinueForGems(Scene& scene);
// "MenuPreGameOver/Close": the offer is turned down and the game-over panel opens.
void TurnDownContinue(Scene& scene);

}  // namespace qv
