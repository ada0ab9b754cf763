#pragma once
// Whether a window can be shown to the player here, asked before and after SDL's video starts.
#include <optional>
#include <string>
#include <string_view>

namespace qv::runtime {

// Why no window can be opened here, or nothing when a display is there to try (DISPLAY or WAYLAND_DISPLAY set
// on Linux).
std::optional<std::string> MissingDisplayReason();

// Why the video driver SDL started cannot show a window to the player (it fell back to one that draws
// nowhere, because DISPLAY or WAYLAND_DISPLAY names a server that is not there), or nothing when it can.
// `requested` is SDL_VIDEODRIVER: a driver asked for by name is taken as meant.
std::optional<std::string> NoRealWindowReason(std::string_view driver, std::string_view requested);

}  // namespace qv::runtime
