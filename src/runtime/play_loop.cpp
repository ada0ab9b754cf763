#include "runtime/play_loop.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "runtime/display_check.h"
#include "runtime/process_stats.h"
#include "runtime/screenshots.h"

namespace qv::runtime {
namespace {

void TakeScreenshot(Host& host) {
  if (host.userDataDir().empty()) {
    LogWarning("screenshot: no user data folder to keep it in");
    return;
  }
  std::string path = NextScreenshotPath(host.userDataDir()).string();
  if (host.renderer()->SaveScreenshot(path))
    LogInfo("screenshot: " + path);
  else  // the writer has logged why; the player, who sees no terminal, is told on screen
    PlayerNotice::Show(host.scene(), TrFormat("The screenshot could not be saved to {0}.", {path}));
}

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

}  // namespace

SDL_Window* OpenGameWindow(std::string& error) {
  if (auto reason = MissingDisplayReason()) {
    error = *reason;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as finger events only
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to a driver that draws nowhere when the display named has no server behind it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (auto reason = NoRealWindowReason(driver ? driver : "", requested ? requested : "")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = *reason;
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kWindowWidth / 3, kWindowHeight / 3);
  return window;
}

void CloseGameWindow(SDL_Window* window) {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double DisplayFrameRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return std::clamp(mode.refresh_rate, 30, 240);
}

PlayLoop::PlayLoop(SDL_Window* window, Host& host) : window_(window), host_(host), pump_(host.input()) {
  frameRate_ = DisplayFrameRate(window);
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate_));
  pump_.SetWindowToScreen([&host](Vec2 p) { return host.renderer()->WindowToScreen(p); });
  FitToWindow();
  lastFrame_ = nextFrame_ = Clock::now();
}

// The viewport follows the window; the pump maps through it.
void PlayLoop::FitToWindow() {
  host_.renderer()->FitViewport();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  pump_.SetWindowSize({static_cast<float>(w), static_cast<float>(h)});
}

bool PlayLoop::Hidden() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void PlayLoop::HandleEvents(const PumpResult& events) {
  if (events.resized) FitToWindow();
  if (events.exposed || events.resized) host_.renderer()->Invalidate();
  // The platform's notifications reach the game at once: minimised or hidden is a pause, shown again a
  // resume. A closed window, Esc-quit, SIGINT or SIGTERM (SDL turns both into a quit event) end the loop, and
  // the host's end runs every disable step.
  if (events.visible) host_.NotifyPause(!*events.visible);
  if (events.focusGained) host_.NotifyFocus(true);
  if (events.focusLost) host_.NotifyFocus(false);
}

void PlayLoop::WaitForNextFrame() {
  nextFrame_ += period_;
  const Clock::time_point now = Clock::now();
  // Far behind (a stall, a slow frame): start the beat again rather than rush to catch up.
  if (nextFrame_ + period_ < now)
    nextFrame_ = now;
  else if (nextFrame_ > now)
    std::this_thread::sleep_until(nextFrame_);
}

// Counts the frames in a row that left the screen as it was.
bool PlayLoop::StillFor(int frames) {
  const uint64_t unchanged = host_.renderer()->stats().framesUnchanged;
  stillFrames_ = unchanged > lastUnchanged_ ? stillFrames_ + 1 : 0;
  lastUnchanged_ = unchanged;
  return stillFrames_ >= frames;
}

// A screen that has not changed for a while wakes for input at once, and otherwise only every kStillWaitMs:
// a timer or an animation that starts on one is then at most that late, and a still title or map costs
// next to nothing. The next frame is told the whole time it waited, so game time runs on as before.
void PlayLoop::WaitWhileStill() {
  SDL_WaitEventTimeout(nullptr, kStillWaitMs);
  nextFrame_ = Clock::now();
}

LoopPass PlayLoop::Pass(float fixedFrameTime) {
  LoopPass pass;
  const double workStart = ThreadCpuSeconds();
  const PumpResult events = pump_.Pump();
  HandleEvents(events);
  if (events.quit) {
    pass.quit = true;
    return pass;
  }
  if (Hidden()) {
    // Nothing to show and no one to play: sleep until the window comes back. The game stands still meanwhile.
    wasHidden_ = true;
    SDL_WaitEventTimeout(nullptr, 250);
    pass.quit = host_.application().quitRequested();
    return pass;
  }
  const Clock::time_point now = Clock::now();
  if (wasHidden_) {
    wasHidden_ = false;
    lastFrame_ = nextFrame_ = now;
    host_.renderer()->Invalidate();
  }
  const float elapsed = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  host_.RunFrame(fixedFrameTime > 0 ? fixedFrameTime : elapsed);
  if (host_.input().KeyPressed(Key::F12)) TakeScreenshot(host_);
  pass.ranFrame = true;
  pass.frameWork = ThreadCpuSeconds() - workStart;
  pass.quit = host_.application().quitRequested();
  if (fixedFrameTime <= 0 && StillFor(kFramesBeforeStill)) {
    pass.stillWait = true;
    WaitWhileStill();
  } else {
    WaitForNextFrame();
  }
  return pass;
}

void PlayLoop::Run() {
  while (!Pass().quit) {
  }
  const RenderStats& stats = host_.renderer()->stats();
  LogDebug("play: " + std::to_string(stats.framesDrawn) + " frames drawn (" +
           std::to_string(stats.framesPartial) + " in part), " + std::to_string(stats.framesUnchanged) +
           " unchanged and not drawn");
}

}  // namespace qv::runtime
