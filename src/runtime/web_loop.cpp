#include "runtime/web_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <system_error>

#include "platform/log.h"
#include "scenes/menu_scene.h"

extern "C" {
int qv_web_owns_profile(void);
void qv_web_sync_profile(void);
void qv_web_offer_download(const char* path, const char* name);
}

namespace qv::runtime {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stall (a debugger, a slow frame) is not played through at once

void RunFrame(void* loop) {
  static_cast<WebLoop*>(loop)->Frame();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* loop) {
  static_cast<WebLoop*>(loop)->OnHidden(event->hidden);
  return EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* loop) {
  static_cast<WebLoop*>(loop)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

// The newest write time among the player's files.
std::filesystem::file_time_type NewestWrite(const std::filesystem::path& folder) {
  std::filesystem::file_time_type newest{};
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code timeError;
    auto written = it->last_write_time(timeError);
    if (!timeError && written > newest) newest = written;
  }
  return newest;
}

// SDL's renderer rewrites a finger's place as a fraction of its viewport (the letterboxed game screen), where
// the pump, like the window, wants fractions of the whole canvas. This watch, added after the renderer's,
// gives the finger its place on the canvas back.
int FingerBackToCanvas(void* windowPointer, SDL_Event* event) {
  if (event->type != SDL_FINGERDOWN && event->type != SDL_FINGERUP && event->type != SDL_FINGERMOTION)
    return 1;
  SDL_Renderer* renderer = SDL_GetRenderer(static_cast<SDL_Window*>(windowPointer));
  int outputWidth = 0, outputHeight = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
      outputWidth <= 0 || outputHeight <= 0)
    return 1;
  SDL_Rect viewport{};
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  event->tfinger.x = (viewport.x + event->tfinger.x * viewport.w) * scaleX / outputWidth;
  event->tfinger.y = (viewport.y + event->tfinger.y * viewport.h) * scaleY / outputHeight;
  return 1;
}

}  // namespace

namespace web {
bool OwnsProfile() {
  return qv_web_owns_profile() != 0;
}
void SyncProfile() {
  qv_web_sync_profile();
}
void OfferDownload(const std::filesystem::path& file, const std::string& name) {
  qv_web_offer_download(file.c_str(), name.c_str());
}
}  // namespace web

SDL_Window* OpenPageWindow(std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as finger events only
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const int width = EM_ASM_INT({ return window.innerWidth; });
  const int height = EM_ASM_INT({ return window.innerHeight; });
  // Resizable: SDL keeps the canvas at the page's size. High-DPI: the canvas has a pixel for each of the
  // device's, so the game is drawn sharp.
  SDL_Window* window = SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  return window;
}

WebLoop::WebLoop(SDL_Window* window, Host& host) : window_(window), host_(host), pump_(host.input()) {
  pump_.SetWindowToScreen([&host](Vec2 p) { return host.renderer()->WindowToScreen(p); });
  SDL_AddEventWatch(FingerBackToCanvas, window_);
  FitToWindow();
  if (!host_.userDataDir().empty()) profileWritten_ = NewestWrite(host_.userDataDir());
}

void WebLoop::FitToWindow() {
  host_.renderer()->FitViewport();
  SDL_GetWindowSize(window_, &fittedWidth_, &fittedHeight_);
  pump_.SetWindowSize({static_cast<float>(fittedWidth_), static_cast<float>(fittedHeight_)});
  host_.renderer()->Invalidate();
}

void WebLoop::Run() {
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
  lastFrameMs_ = emscripten_get_now();
  // The browser's frame rate; the call unwinds this stack, so nothing above it ends.
  emscripten_set_main_loop_arg(RunFrame, this, 0, EM_TRUE);
  __builtin_unreachable();
}

// The page lays the canvas out (it fills the page); the window follows, so that window points are the page's
// CSS pixels and the drawing has a pixel for each of the device's. SDL resizes the window by itself on some
// of the page's changes without a resize event for the pump, so the size is compared every frame.
void WebLoop::FollowCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int width = static_cast<int>(cssWidth + 0.5), height = static_cast<int>(cssHeight + 0.5);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (width > 0 && height > 0 && (width != windowWidth || height != windowHeight)) {
    SDL_SetWindowSize(window_, width, height);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  }
  if (windowWidth != fittedWidth_ || windowHeight != fittedHeight_) FitToWindow();
}

void WebLoop::Frame() {
  FollowCanvasSize();
  const PumpResult events = pump_.Pump();
  if (events.resized || events.exposed) FitToWindow();
  const double now = emscripten_get_now();
  float elapsed = static_cast<float>((now - lastFrameMs_) / 1000.0);
  lastFrameMs_ = now;
  if (elapsed > kLongestFrame) elapsed = kLongestFrame;
  host_.RunFrame(elapsed);
  if (host_.input().KeyPressed(Key::F12)) {
    const std::filesystem::path picture = "/tmp/quorvex-screenshot.png";
    if (host_.renderer()->SaveScreenshot(picture.string()))
      web::OfferDownload(picture, "quorvex-screenshot.png");
    else
      LogWarning("screenshot: could not draw the picture");
  }
  StayInGame();
  SyncProfileIfChanged();
}

// A page is never left from inside: the exit asked for takes the player back to the title.
void WebLoop::StayInGame() {
  if (!host_.application().quitRequested()) return;
  host_.application().CancelQuit();
  LogInfo("web: a page stays open; back to the title");
  host_.LoadScene(scenes::kMenuSceneName);
}

void WebLoop::SyncProfileIfChanged() {
  if (host_.userDataDir().empty()) return;
  const auto written = NewestWrite(host_.userDataDir());
  if (written == profileWritten_) return;
  profileWritten_ = written;
  web::SyncProfile();
}

void WebLoop::OnHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // Hidden: the game pauses and writes what it keeps, and the folder goes back to the browser's storage
  // before the page may be closed. Shown again: the beat starts anew, the time away is not played.
  host_.NotifyPause(hidden);
  if (hidden) {
    host_.prefs().Save();
    profileWritten_ = host_.userDataDir().empty() ? profileWritten_ : NewestWrite(host_.userDataDir());
    web::SyncProfile();
  } else {
    lastFrameMs_ = emscripten_get_now();
    host_.renderer()->Invalidate();
  }
}

void WebLoop::OnFocus(bool focused) {
  host_.NotifyFocus(focused);
}

}  // namespace qv::runtime
