#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning Routine that waits with
//   co_await Seconds(0.5);  co_await NextFrame();  co_await EndOfFrame();  co_await PhysicsStep();
// or waits for another sequence to finish with co_await Other(). Sequences start at once and run until their
// first wait; the runner resumes each at its point in the frame (see FrameLoop).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

class Component;
class RoutineRunner;

using RoutineId = uint64_t;

enum class WaitKind { Running, Seconds, NextFrame, EndOfFrame, PhysicsStep, Done };

struct RoutineState {
  RoutineId id = 0;
  RoutineRunner* runner = nullptr;
  Component* owner = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::Running;
  double wakeTime = 0;
  uint64_t epoch = 0;  // when it began waiting; a sequence never resumes in the pass in which it suspended
  uint64_t frame = 0;  // the frame in which it began waiting; frame waits resume in a later frame
  bool killed = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.state) p.state->wait = WaitKind::Done;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a sequence runs it inside the caller's sequence and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    handle_.promise().state = caller.promise().state;
    handle_.promise().continuation = caller;
    if (caller.promise().state) caller.promise().state->current = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Waits. Seconds counts game time; Seconds(0) waits until the next frame's sequence pass.
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct PhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // The clock that Seconds waits read, and the test that says whether an owner may still run.
  void SetClock(std::function<double()> now, std::function<uint64_t()> frame) {
    now_ = std::move(now);
    frame_ = std::move(frame);
  }
  void SetOwnerCheck(std::function<bool(Component*)> runnable) { ownerRunnable_ = std::move(runnable); }

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  size_t count() const;

  // Resume every sequence waiting for this point of the frame.
  void ResumePhysicsStep() { ResumeWaiting(WaitKind::PhysicsStep); }
  void ResumeFrame();  // NextFrame and due Seconds waits, in start order
  void ResumeEndOfFrame() { ResumeWaiting(WaitKind::EndOfFrame); }

  // Used by the wait types.
  void Suspend(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, double seconds = 0);

 private:
  void ResumeWaiting(WaitKind kind);
  void ResumeOne(RoutineState* s);
  void Kill(RoutineState* s);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> states_;
  std::function<double()> now_ = [] { return 0.0; };
  std::function<uint64_t()> frame_ = [] { return uint64_t{0}; };
  std::function<bool(Component*)> ownerRunnable_ = [](Component*) { return true; };
  RoutineId nextId_ = 1;
  uint64_t epoch_ = 1;
  RoutineState* running_ = nullptr;
  bool dirty_ = false;
};

}  // namespace qv
