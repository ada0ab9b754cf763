#pragma once
// `quorvex bench --window [--json] [--seconds S] [--only NAME]`: the game in a real window, as a player's
// machine runs it (under xvfb-run where there is no display). Each scenario runs in a process of its own, so
// its peak resident memory is its own:
//   first_screen   the first screen `play` opens, left alone;
//   level_rest     the full 70-row level waiting for its first shot;
//   level_played   the full 70-row level played by a script of shots (restarted when it ends).
// Each reports the CPU the whole process used as a share of one core (every thread: the drawing too), the
// peak resident memory, the frames run and drawn, the slowest frame (the longest time between two frames)
// and the loop's own CPU per frame; the first screen also the time from the process start to its first
// complete frame.
#include "app/commands.h"

namespace qv::app {

// The whole command (the scenarios one after another, each in a child process).
int RunWindowBench(const Args& args);
// One scenario in this process (what the children run): `--window-scenario NAME --seconds S [--json]`.
int RunWindowScenario(const Args& args);

}  // namespace qv::app
