#pragma once
// The running program as the game sees it: a way to ask it to end (the exit menu, the back key on the demo)
// and whether this is a desktop development run, where the development keys work. A scene service set by the
// host.
namespace qv {

class Application {
 public:
  explicit Application(bool development = false) : development_(development) {}
  // The host ends the run after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // `play --dev`: the W, L, D and M keys are on. Never on a device.
  bool isDevelopment() const { return development_; }

 private:
  bool development_ = false;
  bool quitRequested_ = false;
};

}  // namespace qv
