#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr float kWidest = 9.f / 16.f;
constexpr float kTallest = 9.f / 20.f;

std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button
    case SDLK_w:
      return Key::W;
    case SDLK_l:
      return Key::L;
    case SDLK_d:
      return Key::D;
    case SDLK_m:
      return Key::M;
    case SDLK_F12:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

}  // namespace

PixelRect Letterbox(int drawableW, int drawableH) {
  if (drawableW <= 0 || drawableH <= 0) return {0, 0, std::max(drawableW, 0), std::max(drawableH, 0)};
  float aspect = static_cast<float>(drawableW) / static_cast<float>(drawableH);
  int w = drawableW, h = drawableH;
  if (aspect > kWidest) w = static_cast<int>(std::lround(drawableH * kWidest));
  if (aspect < kTallest) h = static_cast<int>(std::lround(drawableW / kTallest));
  return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

Vec2 ScreenMapping::WindowPointToScreen(Vec2 p) const {
  float toPixelsX = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
  float toPixelsY = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
  float inViewX = p.x * toPixelsX - static_cast<float>(viewport.x);
  float inViewY = p.y * toPixelsY - static_cast<float>(viewport.y);
  float toScreenX = viewport.w > 0 ? screenSize.x / static_cast<float>(viewport.w) : 1;
  float toScreenY = viewport.h > 0 ? screenSize.y / static_cast<float>(viewport.h) : 1;
  return {inViewX * toScreenX, screenSize.y - inViewY * toScreenY};
}

Vec2 ScreenMapping::FractionToScreen(Vec2 f) const {
  return WindowPointToScreen({f.x * windowSize.x, f.y * windowSize.y});
}

PumpResult SdlEventPump::Pump() {
  PumpResult result;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, result);
  return result;
}

void SdlEventPump::Handle(const SDL_Event& e, PumpResult& result) {
  switch (e.type) {
    case SDL_QUIT:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) result.focusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) result.focusLost = true;
      break;
    // The mouse events SDL makes up from touches are skipped: the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerDown(mapping_.WindowPointToScreen(Vec2(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerUp(mapping_.WindowPointToScreen(Vec2(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerMove(mapping_.WindowPointToScreen(Vec2(e.motion.x, e.motion.y)));
      break;
    // Touch events SDL makes up from the mouse are skipped likewise; the first finger down drives the
    // pointer.
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !finger_) {
        finger_ = e.tfinger.fingerId;
        input_.FeedPointerDown(mapping_.FractionToScreen({e.tfinger.x, e.tfinger.y}));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == e.tfinger.fingerId)
        input_.FeedPointerMove(mapping_.FractionToScreen({e.tfinger.x, e.tfinger.y}));
      break;
    case SDL_FINGERUP:
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        finger_.reset();
        input_.FeedPointerUp(mapping_.FractionToScreen({e.tfinger.x, e.tfinger.y}));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto key = MapKey(e.key.keysym.sym); key && !e.key.repeat)
        input_.FeedKey(*key, e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

}  // namespace qv
