#pragma once
// What the page tells its tests (and a developer at the browser's console, `Module.qvProbe()`): the scene,
// the game's state fields as `quorvex sim` has them, the map's nodes, the profile, and where each pressable
// button, each map node and the world's axes are on the page, in the page's CSS pixels, so a test taps where
// a player would.
#include <string>

#include "runtime/host.h"

namespace qv::app {

// The probe's JSON text for the host's current frame.
std::string WebProbeJson(runtime::Host& host);
// Where on the page the bot would tap for its next shot in the level now (`Module.qvBotAim()`: the page
// point, the aim's angle, and `ready`: whether the bot would shoot now, a bubble ready and the field standing
// still since the last call; "null" outside a level), so the browser test can win a level as a player would.
std::string WebBotAimJson(runtime::Host& host);
// Makes `qv_web_probe` and `qv_web_bot_aim` answer for this host.
void ServeWebProbe(runtime::Host& host);

}  // namespace qv::app
