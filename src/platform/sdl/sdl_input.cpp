/*
 * Drains SDL's event queue, turning pointer and key events into calls on the Input object and
 * window events into flags for the caller. Pointer positions pass through ToScreen, which uses the
 * mapping the app has set or else just flips y. The window size has to be kept current from
 * outside, because finger positions and that flip depend on it.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

namespace qv {
namespace {

// Works on key codes, which follow the keyboard layout, rather than on physical positions. Keys
// without a mapping are dropped by Handle.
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

Vec2 SdlEventPump::ToScreen(Vec2 p) const {
  // In a 540 by 960 window without a mapping, (100, 60) becomes (100, 900).
  return toScreen_ ? toScreen_(p) : Vec2(p.x, windowSize_.y - p.y);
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
      // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user, while
      // RESIZED covers only outside ones.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) result.focusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) result.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN)
        result.exposed = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        result.visible = false;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        result.visible = true;
      break;
    // The mouse events SDL makes up from touches are skipped: the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerDown(ToScreen(Vec2(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerUp(ToScreen(Vec2(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input_.FeedPointerMove(ToScreen(Vec2(e.motion.x, e.motion.y)));
      break;
    // Touch events SDL makes up from the mouse are skipped likewise; the first finger down drives the
    // pointer.
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !finger_) {
        finger_ = e.tfinger.fingerId;
        // Fractions become window points first: 0.5 across a width of 540 is 270.
        input_.FeedPointerDown(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == e.tfinger.fingerId)
        input_.FeedPointerMove(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      break;
    case SDL_FINGERUP:
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        // Another finger still resting on the screen does not take over; the pointer waits for the
        // next finger down.
        finger_.reset();
        input_.FeedPointerUp(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Holding a key makes SDL repeat the key-down event; dropping repeats leaves one press and
      // one release.
      if (auto key = MapKey(e.key.keysym.sym); key && !e.key.repeat)
        input_.FeedKey(*key, e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

}  // namespace qv
