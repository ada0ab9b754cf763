#pragma once
// The options of `quorvex play`.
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
  std::string language;  // --lang CODE: speak this language; empty: the settings' choice, else the system's
  std::string scene = "menu";  // --scene NAME: the first scene (the title screen by default)
  std::string replay;          // --replay FILE: plays this replay file (then the game goes on from its end)
};

// Reads the options; an error text names the bad one.
std::optional<std::string> ParsePlayOptions(const Args& args, PlayOptions& options);

}  // namespace qv::app
