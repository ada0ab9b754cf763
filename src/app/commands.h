#pragma once
// The subcommands of the one `quorvex` binary. Each takes the arguments after its name and returns the exit
// code.
#include <string>
#include <vector>

namespace qv::app {

using Args = std::vector<std::string>;

int RunPlay(const Args& args);    // the game in a window
int RunSim(const Args& args);     // the headless game driven by a line protocol on stdin
int RunLevels(const Args& args);  // `levels check DIR`: lint level texts
int RunBot(const Args& args);     // play levels headless with the aiming bot
int RunBench(const Args& args);   // headless benchmark scenarios

}  // namespace qv::app
