// The game in a browser page: the canvas drawn through WebGL, touch and mouse, the player's folder in the
// browser's storage (mounted at /profile by the page before this starts), the game's data at /data.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/web_probe.h"
#include "runtime/host.h"
#include "runtime/web_loop.h"
#include "runtime/web_services.h"
#include "scenes/menu_scene.h"

int main() {
  using namespace qv;
  // The GPU draws through WebGL; the page has no device files for the desktop's look for a GPU to find.
  setenv("QUORVEX_RENDERER", "accelerated", 0);
  std::string error;
  SDL_Window* window = runtime::OpenPageWindow(error);
  if (!window) {
    std::fprintf(stderr, "quorvex: cannot open the game's canvas (%s)\n", error.c_str());
    return 1;
  }
  runtime::HostOptions options;
  options.seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
  options.dataDir = "/data";
  options.userDataDir = "/profile";
  options.deviceAudio = true;
  options.window = window;
  // Made once, alive for the page's lifetime: the main loop never returns here.
  static runtime::Host host(options);
  if (!host.renderer()) {
    std::fprintf(stderr, "quorvex: cannot draw into the canvas (see the log above)\n");
    return 1;
  }
  runtime::UseWebServices(host);
  app::ServeWebProbe(host);
  static runtime::WebLoop loop(window, host);
  host.LoadScene(scenes::kMenuSceneName);
  loop.Run();
}
