#pragma once
// Input for this frame: the primary pointer (mouse or first touch), touches, keys, and whether the pointer is
// over a UI element. Screen positions are pixels with the origin at the bottom-left of the screen, y up.
//
// Backends (SDL events, a script) feed events between frames with the Feed* calls; BeginFrame turns them into
// this frame's state. A release is never lost: a release (pointer up) stays visible to physics-step code
// until a physics step has run, even when the frame of the release runs none; that step also sees the pointer
// where it was released, not where it moved afterwards (a mouse keeps moving after the button comes up, and
// the shot aims at the release).
#include <functional>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Escape is back (also a pad's B, Start and Back); Left, Right, Up and Down are the arrows (a pad's d-pad and
// left stick); Confirm is Space or Enter (a pad's A); Swap is Tab (a pad's X).
enum class Key { Escape, W, L, D, M, F12, Left, Right, Up, Down, Confirm, Swap, Count };

// One thing a backend fed between two frames, in the order it came.
struct InputEvent {
  enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
  Vec2 position;  // screen pixels (pointer events)
  Key key = Key::Escape;
};

// What the input carries from one frame into the next: the held pointer and keys, and a press or release a
// physics step has not seen yet. A replay starts from what the recording started from.
struct InputCarry {
  bool held = false;
  bool pressForPhysics = false;
  bool releaseForPhysics = false;
  Vec2 releasePosition;
  Vec2 position;
  unsigned keysHeld = 0;  // bit k: key k held
};

class Input : public FrameSystem {
 public:
  // Without the loop's time the input cannot tell a physics-step read from a frame read; the host always
  // gives it.
  explicit Input(const Time* time = nullptr) : time_(time) {}

  // ---- what the game reads ----
  // Primary pointer: pressed this frame, released this frame, held, and its position.
  // Read from a physics-step handler, PointerReleased() is true in the first physics step after a release,
  // and pointerPosition() is the release point during that step.
  bool PointerPressed() const;
  bool PointerReleased() const;
  bool PointerHeld() const { return held_; }
  Vec2 pointerPosition() const;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  bool KeyPressed(Key k) const { return keyPressed_[static_cast<int>(k)]; }
  bool KeyHeld(Key k) const { return keyHeld_[static_cast<int>(k)]; }

  // True when the pointer is over an interactive UI element (the UI toolkit answers through the hit test).
  bool IsPointerOverUI() const { return overUiTest_ ? overUiTest_(pointerPosition()) : false; }
  void SetOverUiTest(std::function<bool(Vec2)> test) { overUiTest_ = std::move(test); }

  // ---- what backends call between frames ----
  void FeedPointerDown(Vec2 screen);
  void FeedPointerMove(Vec2 screen);
  void FeedPointerUp(Vec2 screen);
  void FeedKey(Key k, bool down);
  void Feed(const InputEvent& event) { queue_.push_back(event); }
  // What was fed since the last frame began, not yet sampled (a replay records it).
  const std::vector<InputEvent>& queued() const { return queue_; }
  // Takes the fed events away unsampled (a replay shows its own input instead of the player's).
  std::vector<InputEvent> TakeQueued() { return std::exchange(queue_, {}); }
  InputCarry carry() const;
  void SetCarry(const InputCarry& carry);

  // ---- frame hooks ----
  void BeginFrame() override;
  void AfterPhysicsStep() override;

 private:
  using Event = InputEvent;
  std::vector<Event> queue_;
  bool pressed_ = false, released_ = false, held_ = false;
  bool releaseForPhysics_ = false;  // kept until a physics step has seen it
  bool pressForPhysics_ = false;
  Vec2 releasePositionForPhysics_;
  Vec2 position_;
  std::vector<Touch> touches_;
  bool keyPressed_[static_cast<int>(Key::Count)] = {};
  bool keyHeld_[static_cast<int>(Key::Count)] = {};
  std::function<bool(Vec2)> overUiTest_;
  const Time* time_ = nullptr;

 public:
  // The input needs the loop's time to know whether it is read from a physics step.
  void AttachTime(const Time& time) { time_ = &time; }
};

}  // namespace qv
