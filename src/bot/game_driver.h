#pragma once
// Plays one level of the real game scene headless, the way a player's finger would: it loads "game" through
// the app host (the same scene `play` and `sim` run), closes the goal panel, presses the swap control, and
// releases the pointer at world points, running fixed-time frames in between. Nothing here knows the rules;
// it only waits for what the game shows (the game state, a bubble ready in the catapult, a settled turn).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/math.h"
#include "runtime/host.h"
#include "runtime/sim_probe.h"

namespace qv::bot {

struct DriverOptions {
  uint64_t seed = 1;
  std::string dataDir;    // empty: found as usual
  std::string levelsDir;  // "Levels/N" reads <levelsDir>/N.txt when set
  float frameTime = 1.f / 60.f;
  bool draw = false;  // draw every frame offscreen (the render benchmark)
  // Ask the game's probe to count each turn's pops and falls. The probe then looks at every bubble each
  // frame, work that a player's game never does, so the benchmarks turn it off and count bubbles themselves.
  bool countTurns = true;
  int width = 540, height = 960;
  void* window = nullptr;  // an SDL_Window* to draw into instead (the window benchmark); implies drawing
};

enum class LevelEnd { Running, Won, Lost };

// A number for how many resting bubbles there are and where: the same over a few frames, the field stands
// still (no group bursting or swelling), as a player waits for before aiming.
double RestingFieldSignature();

class GameDriver {
 public:
  explicit GameDriver(const DriverOptions& options);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  runtime::Host& host() { return *host_; }
  Scene& scene() { return host_->scene(); }

  // Loads the game scene on this level and plays up to the first shot: waits for the goal panel, closes it
  // and waits for Playing. False, with the reason in error(), when the level does not get there.
  bool StartLevel(int level);
  // Waits up to 30 s of frames for a bubble ready in the catapult.
  bool WaitUntilReady();
  // Presses the swap control; false when the scene has none that can be pressed now.
  bool Swap();
  // Releases at the world point once a bubble is ready and runs until the turn has settled (at most 30 s of
  // frames). Nothing when no bubble became ready or the turn did not settle (see error()). The counters are
  // zero unless the options count turns.
  std::optional<runtime::TurnCounters> Shoot(Vec2 releasePoint);
  // How the level stands; once won or lost, runs on until the result is final (the win sequence spends the
  // moves left into the pots) or 40 s have passed.
  LevelEnd End();
  LevelEnd FinishLevel();

  std::string GameStateName() const;
  long long score() const;
  int stars() const;
  float movesLeft() const;
  // One line of JSON with everything the game shows of its state (the same object `sim state` answers).
  std::string StateJson() const;
  uint64_t framesRun() const { return frames_; }
  // CPU seconds of the last StartLevel's scene load and first frame (reading the level, building the field).
  double buildSeconds() const { return buildSeconds_; }
  // Told the CPU seconds of every frame the driver runs (the benchmarks).
  void SetFrameObserver(std::function<void(double)> observer) { frameObserver_ = std::move(observer); }
  // Runs each frame in place of the host's own (the window benchmark's loop: events, frame, pacing); it is
  // told the frame time.
  void SetFrameRunner(std::function<void(float)> runner) { frameRunner_ = std::move(runner); }
  const std::string& error() const { return error_; }

  // Runs one fixed-time frame.
  void Frame();
  // Runs frames until done() holds, at most maxSeconds of them; false when it never held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

 private:
  runtime::SimProbe* probe() const;
  void RunHostFrame();
  bool WaitForStillField();

  DriverOptions options_;
  std::unique_ptr<runtime::Host> host_;
  uint64_t frames_ = 0;
  double buildSeconds_ = 0;
  std::function<void(double)> frameObserver_;
  std::function<void(float)> frameRunner_;
  std::string error_;
};

}  // namespace qv::bot
