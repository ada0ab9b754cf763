#pragma once
// The SDL event pump of a window run: mouse and touch become the one primary pointer of platform/input.h,
// keys and game controllers (SDL's game controller API; a pad plugged in while the game runs works too)
// become its keys, and window resizes, focus changes and quit requests are handed back to the app.
//
// Coordinates: SDL gives mouse positions in window points (top-left origin) and finger positions as fractions
// of the window. The game's screen is the letterbox viewport inside the drawable (pixels, which differ from
// points on a high-DPI display); the input wants screen pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/input.h"
#include "platform/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace qv {

struct PumpResult {
  bool quit = false;
  bool resized = false;
  bool focusGained = false;
  bool focusLost = false;
  bool exposed = false;  // the system lost what the window showed: draw it whole again
  // Whether the window is shown after the last show, hide, minimise or restore of this pump (a new window
  // on X11 is shown, hidden and shown again at once); nothing when none came.
  std::optional<bool> visible;
};

class SdlEventPump {
 public:
  explicit SdlEventPump(Input& input) : input_(input) {}
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // Starts SDL's game controller support (the first Pump does it too); pads plugged in arrive as events.
  void StartPads();
  int padCount() const { return static_cast<int>(pads_.size()); }

  void SetWindowToScreen(std::function<Vec2(Vec2 windowPoint)> mapping) { toScreen_ = std::move(mapping); }
  // The window's size in points (finger positions are fractions of it).
  void SetWindowSize(Vec2 points) { windowSize_ = points; }

  // Reads every waiting SDL event; call once before each frame.
  PumpResult Pump();
  // One event (the pump's step; tests feed made-up events).
  void Handle(const SDL_Event& event, PumpResult& result);

 private:
  Input& input_;
  Vec2 ToScreen(Vec2 windowPoint) const;

  std::function<Vec2(Vec2)> toScreen_;
  Vec2 windowSize_{540, 960};
  std::optional<int64_t> finger_;  // the finger that drives the pointer while it is down
  void StickAxis(int axis, int value);
  std::map<int32_t, _SDL_GameController*> pads_;  // open pads by joystick instance id
  bool padsTried_ = false, padsStarted_ = false;
  int stickX_ = 0, stickY_ = 0;  // the left stick's held direction on each axis: -1, 0 or 1
};

}  // namespace qv
