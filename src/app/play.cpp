// `quorvex play`: the game in a portrait window (540 x 960 by default, resizable, letterboxed, high-DPI
// aware), driven by the mouse or touch, with Esc as the back key and F12 for a screenshot into the player's
// folder.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/help.h"
#include "app/play_options.h"
#include "platform/log.h"
#include "platform/render.h"
#include "profile/ProfileKeys.h"
#include "runtime/host.h"
#include "runtime/play_loop.h"
#include "runtime/replay_file.h"

namespace qv::app {
namespace {

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "quorvex play: no display available (%s); try `quorvex sim` for the headless game\n",
               reason.c_str());
  return 1;
}

int PlayIn(SDL_Window* window, const PlayOptions& options) {
  runtime::HostOptions h;
  h.seed = options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  h.dataDir = options.dataDir;
  h.userDataDir = options.userDataDir;
  h.deviceAudio = true;
  h.development = options.dev;
  h.language = options.language;
  h.window = window;
  runtime::Host host(h);
  if (!host.renderer()) {
    std::fprintf(stderr, "quorvex play: cannot draw into the window (see the log above)\n");
    return 1;
  }
  if (!host.scene().HasScene(options.scene)) {
    std::fprintf(stderr, "quorvex play: no scene named \"%s\"\n", options.scene.c_str());
    return 2;
  }
  if (options.level > 0) WriteInt(host.prefs(), keys::OpenLevel, options.level);

  runtime::PlayLoop loop(window, host);
  if (!options.replay.empty()) {
    // The title first, so that the game goes on from the replay's end as after any level.
    auto read = runtime::LoadReplayFile(options.replay);
    std::optional<std::string> problem = std::get_if<std::string>(&read)
                                             ? std::optional(std::get<std::string>(read))
                                             : host.replays().Play(std::get<runtime::Replay>(read));
    if (problem) {
      std::fprintf(stderr, "quorvex play: %s\n", problem->c_str());
      return 1;
    }
  }
  host.LoadScene(options.scene);
  loop.Run();
  return 0;
}

}  // namespace

int RunPlay(const Args& args) {
  PlayOptions options;
  if (auto error = ParsePlayOptions(args, options)) {
    std::fprintf(stderr,
                 "quorvex play: %s\nusage: quorvex play [--level N] [--dev] [--data DIR] [--data-dir DIR] "
                 "[--seed N] [--scene NAME] [--lang CODE] [--replay FILE] [--verbose]\n%s",
                 error->c_str(), HelpHint("play").c_str());
    return 2;
  }
  if (options.verbose) SetStderrLevel(LogLevel::Debug);
  std::string error;
  SDL_Window* window = runtime::OpenGameWindow(error);
  if (!window) return NoDisplay(error);
  int status = PlayIn(window, options);
  runtime::CloseGameWindow(window);
  return status;
}

}  // namespace qv::app
