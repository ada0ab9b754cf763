// `quorvex play`: the game in a portrait window (540 x 960 by default, resizable, letterboxed, high-DPI
// aware), driven by the mouse or touch, with Esc as the back key and F12 for a screenshot into the player's
// folder.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/host.h"
#include "app/play_options.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/sdl/sdl_input.h"
#include "profile/ProfileKeys.h"

namespace qv::app {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "quorvex play: no display available (%s); try `quorvex sim` for the headless game\n",
               reason.c_str());
  return 1;
}

// The viewport follows the window; the pump maps through it.
void FitToWindow(SDL_Window* window, Renderer& renderer, SdlEventPump& pump) {
  renderer.FitViewport();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  pump.SetWindowSize({static_cast<float>(w), static_cast<float>(h)});
}

void TakeScreenshot(Host& host) {
  if (host.userDataDir().empty()) {
    LogWarning("screenshot: no user data folder to keep it in");
    return;
  }
  std::string path = NextScreenshotPath(host.userDataDir()).string();
  if (host.renderer()->SaveScreenshot(path))
    LogInfo("screenshot: " + path);
  else
    LogWarning("screenshot: could not write " + path);
}

int PlayIn(SDL_Window* window, const PlayOptions& options) {
  HostOptions h;
  h.seed = options.seedGiven ? options.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  h.dataDir = options.dataDir;
  h.userDataDir = options.userDataDir;
  h.deviceAudio = true;
  h.development = options.dev;
  h.window = window;
  Host host(h);
  if (!host.renderer()) {
    std::fprintf(stderr, "quorvex play: cannot draw into the window (see the log above)\n");
    return 1;
  }
  if (!host.scene().HasScene(options.scene)) {
    std::fprintf(stderr, "quorvex play: no scene named \"%s\"\n", options.scene.c_str());
    return 2;
  }
  if (options.level > 0) WriteInt(host.prefs(), keys::OpenLevel, options.level);

  SdlEventPump pump(host.input());
  pump.SetWindowToScreen([&host](Vec2 p) { return host.renderer()->WindowToScreen(p); });
  FitToWindow(window, *host.renderer(), pump);
  host.LoadScene(options.scene);

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (;;) {
    PumpResult events = pump.Pump();
    if (events.quit) break;
    if (events.resized) FitToWindow(window, *host.renderer(), pump);
    // The platform's notifications reach the game at once; a window closed, Esc-quit, SIGINT or SIGTERM
    // (SDL turns both into a quit event) end the loop, and the host's end runs every disable step.
    if (events.hidden) host.NotifyPause(true);
    if (events.shown) host.NotifyPause(false);
    if (events.focusGained) host.NotifyFocus(true);
    if (events.focusLost) host.NotifyFocus(false);
    Uint64 now = SDL_GetPerformanceCounter();
    auto frameTime = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    host.RunFrame(frameTime);
    if (host.input().KeyPressed(Key::F12)) TakeScreenshot(host);
    if (host.application().quitRequested()) break;
  }
  return 0;
}

}  // namespace

int RunPlay(const Args& args) {
  PlayOptions options;
  if (auto error = ParsePlayOptions(args, options)) {
    std::fprintf(stderr,
                 "quorvex play: %s\nusage: quorvex play [--level N] [--dev] [--data DIR] [--data-dir DIR] "
                 "[--seed N] [--scene NAME]\n",
                 error->c_str());
    return 2;
  }
  if (auto reason = MissingDisplayReason()) return NoDisplay(*reason);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as finger events only
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
  SDL_Window* window =
      SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    int status = NoDisplay(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return status;
  }
  SDL_SetWindowMinimumSize(window, kWindowWidth / 3, kWindowHeight / 3);
  int status = PlayIn(window, options);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}

}  // namespace qv::app
