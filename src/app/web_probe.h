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
// Makes `qv_web_probe` answer for this host.
void ServeWebProbe(runtime::Host& host);

}  // namespace qv::app
