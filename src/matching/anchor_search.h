#pragma once
// The anchor search of the floating check: from a bubble, along the neighbour lists, until a bubble that
// hangs from the anchor (the top border, or the centre bubble on Rounded levels) or one already known to be
// anchored is reached. The path list and the turn controller's list of anchored bubbles keep their order;
// sets beside them answer membership at once, so even a cluster of hundreds is walked in time proportional to
// it.
#include <unordered_set>

#include "shooter/ball_list.h"

namespace qv {

class ball;
class mainscript;
class GameObject;

class AnchorSearch {
 public:
  // `path` is the search's list b (it may hold bubbles already); `controller` keeps the anchored bubbles and
  // counts the steps (none: nothing is known anchored and nothing is recorded).
  AnchorSearch(BallList& path, mainscript* controller);

  // True when `from` hangs from the anchor; the path is then emptied. False when it does not: the path then
  // holds the whole cluster reached from the first bubble.
  bool Run(ball& from);

  // Whether the bubble is anchored directly: within 0.5 units below the top border's height (Vertical,
  // Animals), or the centre bubble itself (Rounded).
  static bool AnchoredDirectly(const GameObject& bubble, const mainscript* controller);

  static constexpr float kTopReach = 0.5f;
  static constexpr float kNeighbourReach = 0.9f;

 private:
  bool KnownAnchored(const GameObject& bubble) const;
  void RecordPathAsAnchored();
  void ClearPath();

  BallList& path_;
  std::unordered_set<uint64_t> onPath_;
  mainscript* controller_;
};

// Adds a bubble to the controller's anchored list unless it holds it already.
void NoteAnchored(mainscript& controller, GameObject& bubble);
bool IsNotedAnchored(const mainscript& controller, const GameObject& bubble);
void ClearAnchored(mainscript& controller);

}  // namespace qv
