#pragma once
// What `quorvex <command> --help` prints: each subcommand's options, one a line.
#include <optional>
#include <string>
#include <string_view>

#include "app/commands.h"

namespace qv::app {

// The help of a subcommand ("play", "sim", "levels", "bot", "bench"); nothing for an unknown one.
std::optional<std::string_view> HelpText(std::string_view command);
// True when the arguments ask for help (--help or -h anywhere among them).
bool WantsHelp(const Args& args);
// The line an error about a bad option ends with: where the command's options are listed.
std::string HelpHint(std::string_view command);

}  // namespace qv::app
