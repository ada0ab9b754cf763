#pragma once
// The bubble a release would launch now: the one in the catapult, ready and not yet launched, while no
// other shot flies and the game lets shots fly. Null when a release would fire nothing.
#include "platform/scene.h"

namespace qv {

class mainscript;

const GameObject* ReadyShot(const mainscript& controller);
// The turn's shot is still flying: it has left the launcher and has not burst. A fire ball that bursts at the
// top stays the turn's shot until it is removed, a second later; the next release must not wait for that.
bool ShotInFlight(const mainscript& controller);

}  // namespace qv
