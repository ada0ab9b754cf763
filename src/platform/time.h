#pragma once
// Game time and the frame loop. One frame, in order:
//   input sampled (systems' BeginFrame) -> pending starts ->
//   0..n physics steps of 0.02 s, each: physics-step handlers, simulation and contact delivery (systems'
//     PhysicsStep), sequences waiting for the physics step, systems' AfterPhysicsStep ->
//   per-frame steps -> sequences waiting a frame or seconds -> tweens -> late steps -> render ->
//   sequences waiting for the end of the frame -> removals that are due -> a requested scene load ->
//   EndFrame.
// The driver chooses the frame time: fixed in tests and `sim`, measured in `play`.
#include <cstdint>

namespace qv {

class Scene;

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxDeltaTime = 0.1f;  // a longer frame is clamped, so a stall never spirals
  static constexpr int kMaxPhysicsStepsPerFrame = 5;

  double time = 0;       // game time at the start of this frame, seconds
  float deltaTime = 0;   // this frame's (clamped) duration
  double fixedTime = 0;  // game time of the last physics step
  uint64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  float timeScale = 1;  // 0 pauses game time; the frame loop still runs
  // Fast forward, asked for by the game: the driver runs this many frames, each of the usual length, for
  // every frame it shows, so the game passes through the very frames it would at normal speed.
  int framesPerShownFrame = 1;
};

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : scene_(scene) {}
  // Runs one frame of the given real duration in seconds.
  void RunFrame(float realDeltaSeconds);
  // Physics steps taken by the last frame.
  int lastPhysicsSteps() const { return lastSteps_; }
  // Game time not yet spent on physics steps; a replay starts from the recording's.
  double accumulator() const { return accumulator_; }
  void SetAccumulator(double seconds) { accumulator_ = seconds; }

 private:
  Scene& scene_;
  double accumulator_ = 0;
  int lastSteps_ = 0;
};

}  // namespace qv
