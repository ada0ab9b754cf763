/*
 * Drives the game in a real window. A pass pumps the window's events and acts on them, and unless
 * the game is quitting or the window is hidden it then runs one host frame and sleeps until the
 * next beat of the display's rate. Run repeats such passes until one reports quit. Two time points
 * carry over between passes: lastFrame_ gives the time a frame has to cover, nextFrame_ the beat
 * to sleep to, and both restart when a hidden window comes back.
 */
#include "app/play_loop.h"

#include <algorithm>
#include <thread>

#include "app/bench_stats.h"
#include "app/play_options.h"
#include "platform/log.h"

namespace qv::app {
namespace {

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

}  // namespace

// A failed query or a reported rate of 0 gives 60. Other rates are held to 30..240, so a 360 Hz
// display is paced at 240 and a 24 Hz one at 30.
double DisplayFrameRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return std::clamp(mode.refresh_rate, 30, 240);
}

PlayLoop::PlayLoop(SDL_Window* window, Host& host) : window_(window), host_(host), pump_(host.input()) {
  frameRate_ = DisplayFrameRate(window);
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate_));
  // The renderer is looked up at each call, so a mapping made after a resize uses the viewport of
  // that moment. The lambda keeps a reference to the host, which must therefore outlive the pump's
  // use of it.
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
  if (events.focusGained) host_.application().NotifyFocus(true);
  if (events.focusLost) host_.application().NotifyFocus(false);
}

// The beat advances from the previous beat, not from now, so small oversleeps do not add up. At 60
// Hz (16.7 ms), a pass 10 ms late skips its sleep and stays on the old grid; one more than a whole
// period late starts a new grid.
void PlayLoop::WaitForNextFrame() {
  nextFrame_ += period_;
  const Clock::time_point now = Clock::now();
  if (nextFrame_ + period_ < now)
    nextFrame_ =
        now;  // far behind (a stall, a slow frame): start the beat again rather than rush to catch up
  else if (nextFrame_ > now)
    std::this_thread::sleep_until(nextFrame_);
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
    // With a null event SDL leaves what arrived in its queue, so the next Pump still sees it. The
    // 250 ms limit lets a quit requested by the game be noticed without any window event.
    SDL_WaitEventTimeout(nullptr, 250);
    pass.quit = host_.application().quitRequested();
    return pass;
  }
  const Clock::time_point now = Clock::now();
  if (wasHidden_) {
    wasHidden_ = false;
    // Otherwise the first frame back would be handed the whole hidden time as its elapsed time.
    lastFrame_ = nextFrame_ = now;
    host_.renderer()->Invalidate();
  }
  const float elapsed = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  host_.RunFrame(fixedFrameTime > 0 ? fixedFrameTime : elapsed);
  if (host_.input().KeyPressed(Key::F12)) TakeScreenshot(host_);
  pass.ranFrame = true;
  // Taken before the wait, so frameWork covers the events, the frame and a screenshot but not the
  // pacing sleep.
  pass.frameWork = ThreadCpuSeconds() - workStart;
  pass.quit = host_.application().quitRequested();
  WaitForNextFrame();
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

}  // namespace qv::app
