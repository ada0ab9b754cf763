/*
 * Turns events queued between frames into the state the game reads. BeginFrame resets the
 * one-frame flags, then applies the queue in order. Presses and releases are also kept in a second
 * set of flags, which the getters read during a physics step and AfterPhysicsStep clears. Frame
 * code and physics code can therefore see the same press at different times.
 */
#include "platform/input.h"

namespace qv {

bool Input::PointerPressed() const {
  if (time_ && time_->inPhysicsStep) return pressForPhysics_;
  return pressed_;
}

bool Input::PointerReleased() const {
  if (time_ && time_->inPhysicsStep) return releaseForPhysics_;
  return released_;
}

Vec2 Input::pointerPosition() const {
  if (time_ && time_->inPhysicsStep && releaseForPhysics_) return releasePositionForPhysics_;
  return position_;
}

void Input::FeedPointerDown(Vec2 s) {
  queue_.push_back({Event::Down, s});
}
void Input::FeedPointerMove(Vec2 s) {
  queue_.push_back({Event::Move, s});
}
void Input::FeedPointerUp(Vec2 s) {
  queue_.push_back({Event::Up, s});
}
void Input::FeedKey(Key k, bool down) {
  queue_.push_back({down ? Event::KeyDown : Event::KeyUp, {}, k});
}

// The values follow the field order of InputCarry. Each held key sets the bit of its enum value: W
// (1) and L (2) give 2 + 4 = 6.
InputCarry Input::carry() const {
  InputCarry c{held_, pressForPhysics_, releaseForPhysics_, releasePositionForPhysics_, position_, 0};
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (keyHeld_[k]) c.keysHeld |= 1u << k;
  return c;
}

void Input::SetCarry(const InputCarry& c) {
  held_ = c.held;
  pressForPhysics_ = c.pressForPhysics;
  releaseForPhysics_ = c.releaseForPhysics;
  releasePositionForPhysics_ = c.releasePosition;
  position_ = c.position;
  // Presses and releases of a single frame do not carry over; the queue is left as it is.
  pressed_ = released_ = false;
  touches_.clear();
  // A held pointer needs its touch back, or later moves and the release would have none to update.
  if (held_) touches_.push_back({0, position_, {}, TouchPhase::Stationary});
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    keyHeld_[k] = (c.keysHeld >> k) & 1u;
    keyPressed_[k] = false;
  }
}

void Input::BeginFrame() {
  pressed_ = released_ = false;
  for (bool& k : keyPressed_) k = false;
  // Touches that ended last frame are gone; the rest are stationary until an event says otherwise.
  std::vector<Touch> kept;
  // A touch that ended stays readable for the whole frame of its release and goes here, at the
  // start of the next.
  for (Touch t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    kept.push_back(t);
  }
  touches_.swap(kept);

  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::Down:
        // A down and an up in one queue leave both pressed_ and released_ true, with held_ false.
        pressed_ = held_ = true;
        pressForPhysics_ = true;
        position_ = e.position;
        touches_.clear();
        touches_.push_back({0, e.position, {}, TouchPhase::Began});
        break;
      case Event::Move:
        if (!touches_.empty() && held_) {
          Touch& t = touches_.front();
          // Several moves in one frame add up: from x = 10 to 12 to 15 gives a delta of 5.
          t.deltaPosition = t.deltaPosition + (e.position - t.position);
          t.position = e.position;
          // A touch that began this frame keeps Began even if it also moved, so its start is not
          // missed.
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
        position_ = e.position;
        break;
      case Event::Up:
        if (!held_) break;  // a release without a press (e.g. the press went to another window)
        released_ = true;
        held_ = false;
        releaseForPhysics_ = true;
        // Kept apart from position_, which later moves overwrite before a physics step may run.
        releasePositionForPhysics_ = e.position;
        position_ = e.position;
        if (!touches_.empty()) {
          touches_.front().position = e.position;
          touches_.front().phase = TouchPhase::Ended;
        }
        break;
      case Event::KeyDown:
        // A repeated down for a held key is no new press. A key up leaves keyPressed_ set, so a
        // tap within one frame still reads as pressed.
        if (!keyHeld_[static_cast<int>(e.key)]) keyPressed_[static_cast<int>(e.key)] = true;
        keyHeld_[static_cast<int>(e.key)] = true;
        break;
      case Event::KeyUp:
        keyHeld_[static_cast<int>(e.key)] = false;
        break;
    }
  }
  queue_.clear();
}

// With several steps in one frame, clearing here lets just the first see the press or release.
void Input::AfterPhysicsStep() {
  releaseForPhysics_ = false;
  pressForPhysics_ = false;
}

}  // namespace qv
