#include "shooter/ball.h"

namespace qv {

int ball::fireworks = 0;

void ball::SetHitBug1(int value) {
  if (value < 3) HitBug = value;
}

}  // namespace qv
