#pragma once
// The frame loop of a game in a window: the events, one game frame, and a wait to the next frame time, so
// the game runs at the display's rate (60 Hz when it is not known) whether or not presents wait for vsync (a
// virtual display never waits, and a frame with nothing new is not presented at all). A hidden or minimised
// window runs no frames and draws nothing: it sleeps until an event comes. A screen that has stayed as it was
// for half a second wakes for input at once and otherwise ten times a second, until it changes again.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/sdl/sdl_input.h"
#include "runtime/host.h"

namespace qv::runtime {

struct LoopPass {
  bool quit = false;       // the player closed the window (or the game asked to quit)
  bool ranFrame = false;   // a game frame ran (not while hidden)
  double frameWork = 0;    // seconds of this thread's CPU the frame took (events, game, drawing)
  bool stillWait = false;  // the screen has stood still for a while: this pass ended in the long wait
};

class PlayLoop {
 public:
  PlayLoop(SDL_Window* window, Host& host);

  // One pass. The game frame is told the time since the last one, or `fixedFrameTime` when it is above 0.
  LoopPass Pass(float fixedFrameTime = 0);
  // Runs passes until the player quits.
  void Run();

  double frameRate() const { return frameRate_; }
  SdlEventPump& pump() { return pump_; }

 private:
  using Clock = std::chrono::steady_clock;
  bool Hidden() const;
  void FitToWindow();
  void WaitForNextFrame();
  bool StillFor(int frames);
  void WaitWhileStill();
  static constexpr int kFramesBeforeStill = 30;  // half a second at 60 Hz
  static constexpr int kStillWaitMs = 100;
  void HandleEvents(const PumpResult& events);

  SDL_Window* window_;
  Host& host_;
  SdlEventPump pump_;
  double frameRate_ = 60;
  Clock::duration period_;
  Clock::time_point nextFrame_;
  Clock::time_point lastFrame_;
  bool wasHidden_ = false;
  uint64_t lastUnchanged_ = 0;  // the renderer's count of frames left as they were, at the last pass
  int stillFrames_ = 0;         // passes in a row whose frame changed nothing on screen
};

// The game's portrait window (540 x 960, resizable, high-DPI aware) after SDL's video starts; null with
// the reason in `error` when there is no display to open it on. CloseGameWindow undoes both.
SDL_Window* OpenGameWindow(std::string& error);
void CloseGameWindow(SDL_Window* window);

// The display's refresh rate for the window, or 60 when it is not known (virtual displays report none).
double DisplayFrameRate(SDL_Window* window);

}  // namespace qv::runtime
