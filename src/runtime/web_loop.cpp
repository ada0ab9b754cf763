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
  FitToWindow();
  if (!host_.userDataDir().empty()) profileWritten_ = NewestWrite(host_.userDataDir());
}

void WebLoop::FitToWindow() {
  host_.renderer()->FitViewport();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  pump_.SetWindowSize({static_cast<float>(w), static_cast<float>(h)});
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

void WebLoop::Frame() {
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
