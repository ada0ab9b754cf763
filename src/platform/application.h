#pragma once
// The running program as the game sees it: a way to ask it to end (the exit menu, the back key on the demo)
// and whether this is a desktop development run, where the development keys work. A scene service set by the
// host.
#include <cstdint>

namespace qv {

class Scene;

// A component that also derives from this hears the platform's pause and focus notifications, called at
// once on every active and enabled component when the host passes one on (between frames).
class ApplicationListener {
 public:
  virtual ~ApplicationListener() = default;
  // The window was minimised or hidden (true) or shown again (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The window gained (true) or lost (false) the focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}
};

// What the host calls when the platform says so: the Application service (if any) takes the new state and
// every listener is told. A notice that repeats the current state changes nothing and tells no one.
void SendApplicationPause(Scene& scene, bool paused);
void SendApplicationFocus(Scene& scene, bool focused);

class Application {
 public:
  explicit Application(bool development = false) : development_(development) {}
  // The host ends the run after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // A platform with no way out (a browser page) takes the request back and goes on.
  void CancelQuit() { quitRequested_ = false; }
  // `play --dev`: the W, L, D and M keys are on. Never on a device.
  bool isDevelopment() const { return development_; }

  // Whether the window has the focus; game code that reacts to a gain or loss (the music starts again) keeps
  // the last focusChanges() it saw and compares, so no callback can outlive its component.
  bool focused() const { return focused_; }
  uint64_t focusChanges() const { return focusChanges_; }
  // The host, when the window gains or loses the focus.
  void NotifyFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    ++focusChanges_;
  }
  // Whether the window is minimised or hidden (the application is paused).
  bool paused() const { return paused_; }
  void NotifyPause(bool paused) { paused_ = paused; }

 private:
  bool development_ = false;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool paused_ = false;
  uint64_t focusChanges_ = 0;
};

}  // namespace qv
