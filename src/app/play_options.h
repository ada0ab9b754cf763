#pragma once
// The options of `quorvex play` and where its screenshots go.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands.h"

namespace qv::app {

struct PlayOptions {
  int level = 0;            // --level N: the level to open (stored as "OpenLevel", and the game scene starts
                            // unless --scene says otherwise); 0 leaves the store alone
  bool dev = false;         // --dev: development keys
  bool verbose = false;     // --verbose: the terminal shows every log line, the game's diagnostics too
  std::string dataDir;      // --data DIR: the game's data (art, sounds, levels)
  std::string userDataDir;  // --data-dir DIR: preferences and screenshots
  uint64_t seed = 0;        // --seed N; without it a seed from the clock
  bool seedGiven = false;
  std::string scene = "menu";  // --scene NAME: the first scene (the title screen by default)
};

// Reads the options; an error text names the bad one.
std::optional<std::string> ParsePlayOptions(const Args& args, PlayOptions& options);

// `<dir>/screenshots/quorvex-<n>.png` with the first n from 1 up that is not taken (the folder is made).
std::filesystem::path NextScreenshotPath(const std::filesystem::path& userDataDir);

// Why no window can be opened here, or nothing when a display is there to try (DISPLAY or WAYLAND_DISPLAY set
// on Linux).
std::optional<std::string> MissingDisplayReason();

// Why the video driver SDL started cannot show a window to the player (it fell back to one that draws
// nowhere, because DISPLAY or WAYLAND_DISPLAY names a server that is not there), or nothing when it can.
// `requested` is SDL_VIDEODRIVER: a driver asked for by name is taken as meant.
std::optional<std::string> NoRealWindowReason(std::string_view driver, std::string_view requested);

}  // namespace qv::app
