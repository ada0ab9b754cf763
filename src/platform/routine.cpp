/*
 * Drives coroutine sequences by parking each one until its kind of wait comes due. A wait type
 * passes its handle to Suspend, which records what the sequence waits for; a later ResumeWaiting
 * pass picks the due states and ResumeOne runs them to their next wait or their end. Ended or
 * stopped states go through Kill and stay in states_ until Compact erases them, so the passes can
 * walk the list by index.
 */
#include "platform/routine.h"

#include <algorithm>

namespace qv {

// Game time is a sum of float frame times; without a tolerance Seconds(0.1) at 0.02 s frames would take six.
constexpr double kTimeTolerance = 1e-6;

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  auto* s = h.promise().state;
  s->runner->Suspend(s, h, WaitKind::Seconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto* s = h.promise().state;
  s->runner->Suspend(s, h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  auto* s = h.promise().state;
  s->runner->Suspend(s, h, WaitKind::EndOfFrame);
}
void PhysicsStep::await_suspend(Routine::Handle h) const noexcept {
  auto* s = h.promise().state;
  s->runner->Suspend(s, h, WaitKind::PhysicsStep);
}

RoutineRunner::~RoutineRunner() { StopAll(); }

// The state is stored before the first run because that run may suspend or start other sequences;
// being heap-held, it keeps its address when states_ grows. Returns 0 for an empty routine.
RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->runner = this;
  state->owner = owner;
  state->root = h;
  state->current = h;
  h.promise().state = state.get();
  RoutineState* s = state.get();
  states_.push_back(std::move(state));
  ResumeOne(s);
  return s->id;
}

void RoutineRunner::Suspend(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, double seconds) {
  // The innermost coroutine is kept, so a resume continues there and not at the root.
  state->current = h;
  state->wait = kind;
  state->epoch = epoch_;
  state->frame = frame_();
  if (kind == WaitKind::Seconds) state->wakeTime = now_() + seconds;
}

void RoutineRunner::ResumeOne(RoutineState* s) {
  if (s->killed || s->wait == WaitKind::Done) return;
  RoutineState* outer = running_;
  running_ = s;
  s->wait = WaitKind::Running;
  s->current.resume();
  running_ = outer;
  if (s->killed || s->wait == WaitKind::Done) Kill(s);
}

void RoutineRunner::Kill(RoutineState* s) {
  s->killed = true;
  if (running_ == s) return;  // destroyed when it next suspends
  // An inner sequence from co_await Other() lives in its caller's frame, so destroying the root
  // frees it too.
  if (s->root) {
    s->root.destroy();
    s->root = {};
  }
  s->wait = WaitKind::Done;
  dirty_ = true;
}

void RoutineRunner::ResumeWaiting(WaitKind kind) {
  // With epoch_ at 1 the pass is 2: waits begun earlier carry 1 and may resume, those begun during
  // the pass carry 2 and are skipped.
  uint64_t pass = ++epoch_;
  double now = now_();
  uint64_t frame = frame_();
  // New sequences may start while we resume; they are appended and their first wait is newer than this pass.
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (s->killed || s->epoch >= pass) continue;
    bool due = s->wait == kind;
    if (kind == WaitKind::NextFrame) {
      // Seconds(0) begun in frame 7 is due by time at once, but the frame test holds it until
      // frame 8.
      due = (due || (s->wait == WaitKind::Seconds && now + kTimeTolerance >= s->wakeTime)) && s->frame < frame;
    }
    if (!due) continue;
    // A due sequence whose owner may not run is ended, not postponed.
    if (!ownerRunnable_(s->owner)) {
      Kill(s);
      continue;
    }
    ResumeOne(s);
  }
  ++epoch_;
  Compact();
}

void RoutineRunner::ResumeFrame() { ResumeWaiting(WaitKind::NextFrame); }

void RoutineRunner::Stop(RoutineId id) {
  for (auto& s : states_)
    if (s->id == id && !s->killed) Kill(s.get());
}

void RoutineRunner::StopOwnedBy(Component* owner) {
  for (auto& s : states_)
    if (s->owner == owner && !s->killed) Kill(s.get());
}

void RoutineRunner::StopAll() {
  for (auto& s : states_)
    if (!s->killed) Kill(s.get());
  Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const auto& s) { return s->id == id && !s->killed && s->wait != WaitKind::Done; });
}

size_t RoutineRunner::count() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
    return !s->killed && s->wait != WaitKind::Done;
  }));
}

void RoutineRunner::Compact() {
  // While a sequence runs its state must stay in place; dirty_ stays set for a later call.
  if (!dirty_ || running_) return;
  dirty_ = false;
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const auto& s) { return s->killed && !s->root; }),
                states_.end());
}

}  // namespace qv
