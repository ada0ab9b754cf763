#pragma once
// The player's switches for the helps beyond the basic game, read from the preference store each time they
// matter (the settings panel may change them during a level). Every one is on (1) until the player turns it
// off (0). Their keys ("GhostBubble", "SwapByClick", "FastForward") are in the profile key table.
#include "platform/scene.h"

namespace qv {

enum class PlayHelp {
  GhostBubble,  // a faint bubble at the end of the aim guide, in the cell the shot would snap into
  SwapByClick,  // a press on the next bubble swaps it into the catapult, as the swap control does
  FastForward,  // a tap during the end-of-level bonus or a long fall runs the game faster to the same end
};

// Whether the player has the help switched on (on when the store holds nothing for it, or is missing).
bool PlayHelpOn(const Scene& scene, PlayHelp help);

}  // namespace qv
