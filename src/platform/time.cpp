/*
 * Advances game time by one frame and pays it out to physics in fixed steps before the per-frame
 * work runs; time too short for a step is carried to the next frame.
 */
#include "platform/time.h"

#include <algorithm>

#include "platform/scene.h"

namespace qv {

void FrameLoop::RunFrame(float realDeltaSeconds) {
  Time& t = scene_.time();
  // The clamp comes before the scale: a stall of 0.5 s at timeScale 3 gives 0.1 * 3 = 0.3 s.
  float dt = std::clamp(realDeltaSeconds, 0.f, Time::kMaxDeltaTime) * t.timeScale;
  t.deltaTime = dt;
  t.frameCount++;
  t.time += dt;

  for (FrameSystem* s : scene_.systems()) s->BeginFrame();
  scene_.RunPendingStarts();

  accumulator_ += dt;
  lastSteps_ = 0;
  constexpr double kEpsilon = 1e-7;
  // The epsilon keeps rounding from pushing a step that is due into the next frame.
  while (accumulator_ + kEpsilon >= Time::kFixedDeltaTime && lastSteps_ < Time::kMaxPhysicsStepsPerFrame) {
    accumulator_ -= Time::kFixedDeltaTime;
    ++lastSteps_;
    t.physicsStepCount++;
    t.fixedTime += Time::kFixedDeltaTime;
    t.inPhysicsStep = true;
    scene_.RunPendingStarts();
    scene_.RunFixedUpdate();
    for (FrameSystem* s : scene_.systems()) s->PhysicsStep(Time::kFixedDeltaTime);
    scene_.routines().ResumePhysicsStep();
    for (FrameSystem* s : scene_.systems()) s->AfterPhysicsStep();
    t.inPhysicsStep = false;
  }
  // Drops a backlog: of 0.3 s, five steps use 0.1, and the remaining 0.2 is cut to 0.02.
  if (lastSteps_ == Time::kMaxPhysicsStepsPerFrame) accumulator_ = std::min<double>(accumulator_, Time::kFixedDeltaTime);
  if (accumulator_ < 0) accumulator_ = 0;

  scene_.RunPendingStarts();
  scene_.RunUpdate();
  scene_.routines().ResumeFrame();
  scene_.tweens().Update(dt);
  scene_.RunLateUpdate();
  for (FrameSystem* s : scene_.systems()) s->Render();
  scene_.routines().ResumeEndOfFrame();
  scene_.EndOfFrameRemovals();
  for (FrameSystem* s : scene_.systems()) s->EndFrame();
}

}  // namespace qv
