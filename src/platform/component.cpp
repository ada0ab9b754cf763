/*
 * Passes a component's requests on to its object's scene. Sequences start with the component as
 * owner, so they can be stopped together, and a delayed call is itself such a sequence.
 */
#include "platform/log.h"
#include "platform/scene.h"

// A component's own calls: enabling, its sequences and delayed calls.
namespace qv {

Scene& Component::scene() const {
  return object_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before waking or during removal only the flag changes.
  if (!awoken_ || object_->pendingRemoval_) return;
  if (on && object_->activeInHierarchy())
    scene().EnableComponent(*this);
  else if (!on)
    scene().DisableComponent(*this, /*stopRoutines=*/false);  // its sequences go on, as the header says
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    LogWarning("a sequence cannot start on the inactive object \"" + object_->name + "\"");
    return 0;
  }
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  scene().routines().Stop(id);
}
void Component::StopAllRoutines() {
  scene().routines().StopOwnedBy(this);
}

namespace {
// The callable is taken by value so that it lives in the coroutine across the wait.
Routine DelayedCall(std::function<void()> call, float delay) {
  co_await Seconds(delay);
  call();
}
}  // namespace

// Gives 0 on an inactive object; otherwise StopRoutine with the id cancels the pending call.
RoutineId Component::Invoke(std::function<void()> call, float delay) {
  return StartRoutine(DelayedCall(std::move(call), delay));
}

}  // namespace qv
