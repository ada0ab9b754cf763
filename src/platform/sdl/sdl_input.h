#pragma once
// The SDL event pump of a window run: mouse and touch become the one primary pointer of platform/input.h,
// keys become its keys, and window resizes, focus changes and quit requests are handed back to the app.
//
// Coordinates: SDL gives mouse positions in window points (top-left origin) and finger positions as fractions
// of the window. The game's screen is the letterbox viewport inside the drawable (pixels, which differ from
// points on a high-DPI display); the input wants screen pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <optional>

#include "platform/input.h"
#include "platform/math.h"

union SDL_Event;

namespace qv {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // top-left origin
  constexpr bool operator==(const PixelRect&) const = default;
};

// The centred viewport of the game inside a drawable: portrait between 9:20 and 9:16; a wider or taller
// drawable gets black bars.
PixelRect Letterbox(int drawableW, int drawableH);

struct ScreenMapping {
  Vec2 windowSize{540, 960};           // window points
  Vec2 drawableSize{540, 960};         // pixels
  PixelRect viewport{0, 0, 540, 960};  // in the drawable
  Vec2 screenSize{540, 960};           // the game's screen pixels (the renderer's screen size)

  Vec2 WindowPointToScreen(Vec2 windowPoint) const;
  Vec2 FractionToScreen(Vec2 fraction) const;  // finger positions
};

struct PumpResult {
  bool quit = false;
  bool resized = false;
  bool focusGained = false;
  bool focusLost = false;
};

class SdlEventPump {
 public:
  explicit SdlEventPump(Input& input) : input_(input) {}

  void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
  const ScreenMapping& mapping() const { return mapping_; }

  // Reads every waiting SDL event; call once before each frame.
  PumpResult Pump();
  // One event (the pump's step; tests feed made-up events).
  void Handle(const SDL_Event& event, PumpResult& result);

 private:
  Input& input_;
  ScreenMapping mapping_;
  std::optional<int64_t> finger_;  // the finger that drives the pointer while it is down
};

}  // namespace qv
