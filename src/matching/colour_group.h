#pragma once
// The flood of a colour group: from a bubble, every touching bubble of the same colour tag on the layer
// "Ball", and from each of those the same again. The group list keeps its order and its repeats; a set of the
// members beside it answers "does the list hold it" without walking the list, so a group of hundreds costs
// one overlap query per member and nothing more.
#include <unordered_set>

#include "shooter/ball_list.h"

namespace qv {

class GameObject;
class PhysicsWorld;

class ColourGroup {
 public:
  // Works on `list` (which may already hold bubbles) with the queries of `physics` (none: no flood).
  ColourGroup(BallList& list, PhysicsWorld* physics);

  bool Holds(const GameObject& bubble) const;
  // Appends whether or not the list holds the bubble already (the first ring's way).
  void Append(GameObject& bubble);
  // One flood step from `from`: each same-tag bubble within 1.0 unit that the list does not hold yet is
  // appended and flooded from in turn. `counter` counts the steps of one branch and has no other use.
  void Flood(GameObject& from, int counter);

  static constexpr float kFloodRadius = 1.0f;

 private:
  BallList& list_;
  std::unordered_set<uint64_t> members_;
  PhysicsWorld* physics_;
  uint32_t ballMask_ = 0;
};

}  // namespace qv
