#pragma once
// The bubble a release would launch now: the one in the catapult, ready and not yet launched, while no
// other shot flies and the game lets shots fly. Null when a release would fire nothing.
#include "platform/scene.h"

namespace qv {

class mainscript;

const GameObject* ReadyShot(const mainscript& controller);

}  // namespace qv
