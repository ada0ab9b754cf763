/*
 * Turns SDL's events into calls on Input and flags in a PumpResult. Pump drains the event queue
 * once per frame and passes each event to Handle, which feeds keys, pad buttons, the left stick
 * and one pointer to Input, and notes quit and window changes in the result. Pointer positions go
 * through ToScreen, so the window size and mapping must be kept current by the owner. The pump
 * also owns the open game controllers and closes them when destroyed.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cstdlib>

namespace qv {
namespace {

// Matches key codes, which follow the keyboard layout, rather than physical positions. Keys
// without a meaning here give nothing, and Handle then ignores them.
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
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Confirm;
    case SDLK_TAB:
      return Key::Swap;
    default:
      return std::nullopt;
  }
}

// Pads feed the same Key values as the keyboard, so Input receives both in one form.
std::optional<Key> MapPadButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Confirm;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Swap;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

// A stick counts as pressed past half its way, and as let go below a third (so it does not flicker).
constexpr int kStickPress = 16384, kStickRelease = 10923;

}  // namespace

Vec2 SdlEventPump::ToScreen(Vec2 p) const {
  // Without a mapping, window points are taken as screen pixels and only y is flipped: in a window
  // 960 high, y 100 becomes 860.
  return toScreen_ ? toScreen_(p) : Vec2(p.x, windowSize_.y - p.y);
}

SdlEventPump::~SdlEventPump() {
  // Pads are closed while their subsystem is still running, and the subsystem is ended only if
  // this pump started it.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::StartPads() {
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;  // pads already plugged in arrive as added
}

// Turns one axis of the left stick into key presses and releases. SDL's vertical axis grows
// downwards, so the low end is Up and the high end Down.
void SdlEventPump::StickAxis(int axis, int value) {
  Key low = axis == SDL_CONTROLLER_AXIS_LEFTX ? Key::Left : Key::Up;
  Key high = axis == SDL_CONTROLLER_AXIS_LEFTX ? Key::Right : Key::Down;
  int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;  // -1, 0 or 1
  // Between the two thresholds the held direction stays: 17000 presses, falling to 12000 changes
  // nothing, and 10000 lets go.
  int now = value <= -kStickPress             ? -1
            : value >= kStickPress            ? 1
            : std::abs(value) < kStickRelease ? 0
                                              : held;
  // A moving stick sends many events; only a change of direction reaches the input.
  if (now == held) return;
  // The old direction is released before the new one is pressed, so a jump from one end to the
  // other never leaves both held.
  if (held != 0) input_.FeedKey(held < 0 ? low : high, false);
  if (now != 0) input_.FeedKey(now < 0 ? low : high, true);
  held = now;
}

PumpResult SdlEventPump::Pump() {
  if (!padsTried_) {
    // Set before the attempt, so a failed start is not repeated every frame.
    padsTried_ = true;
    StartPads();
  }
  // One result gathers the whole queue: flags set by an early event remain for the caller when
  // later ones arrive.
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
      // SIZE_CHANGED comes for resizes made by the program as well as by the user, unlike SDL's
      // RESIZED event.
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
      // While one finger drives the pointer, others are ignored until it lifts.
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !finger_) {
        finger_ = e.tfinger.fingerId;
        // Finger positions are scaled to window points first: (0.5, 0.25) in a 540 by 960 window
        // is (270, 240).
        input_.FeedPointerDown(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == e.tfinger.fingerId)
        input_.FeedPointerMove(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      break;
    case SDL_FINGERUP:
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        // Frees the pointer for the next finger that goes down; one already resting on the screen
        // does not take over.
        finger_.reset();
        input_.FeedPointerUp(ToScreen({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y}));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key feeds a single press.
      if (auto key = MapKey(e.key.keysym.sym); key && !e.key.repeat)
        input_.FeedKey(*key, e.type == SDL_KEYDOWN);
      break;
    // Game controllers, plugged in before the start or while the game runs.
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while the removal event carries the instance id; pads are
      // therefore stored under the instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = pads_.find(e.cdevice.which); found != pads_.end()) {
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = MapPadButton(e.cbutton.button)) input_.FeedKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Other axes, the right stick and the triggers, are ignored.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        StickAxis(e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

}  // namespace qv
