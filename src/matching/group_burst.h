#pragma once
// The group burst: the bubbles of a list pop one after another (each with its swell and burst), the n-th for
// 20 × n points, and the total shows in one popup at the bubble that ran the burst.
//
// The burst runs on the turn controller when there is one, not on the bubble that ran it: that bubble pops
// with the group and is removed a second later, and a burst that went with it would leave the rest of a big
// group hanging and its points unpaid.
#include <memory>

#include "platform/scene.h"
#include "shooter/ball_list.h"

namespace qv {

class ball;

// `list` is read again at every pause: a caller that empties it after the first part (the colour check
// does) turns the rest into one bubble per wait without praise. `speed` is the wait in seconds.
Routine GroupBurst(Ref<GameObject> runner, std::shared_ptr<const BallList> list, float speed);

// Starts the burst on the host of `runner`; the first part runs at once, up to the first wait.
void StartGroupBurst(ball& runner, std::shared_ptr<const BallList> list, float speed);

// The list without repeats, first occurrences kept, in order.
BallList WithoutRepeats(const BallList& list);

// The points of the n-th bubble added to those of the n - 1 before it, as the burst counts them.
struct BurstScore {
  int32_t total = 0;
  int32_t rate = 0;
  void AddBubble();
};

}  // namespace qv
