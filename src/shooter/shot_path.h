#pragma once
// Where a shot is after each physics step of its flight, with only the side walls (and on Rounded levels the
// top rule) in its way: flown in a small scene of its own through the engine's physics, with the game's wall
// colliders and the shot's circle, and the speed band the shot keeps in flight, so a bounce ends where the
// game's does. Paths depend only on where the shot starts and its angle. The bot's look-ahead keeps the
// paths it has flown (it asks the same whole-degree angles again and again); the aim guide's ghost flies the
// one angle the finger gives.
#include <vector>

#include "platform/math.h"

namespace qv {

struct ShotPathKey {
  Vec2 from;
  float angle = 90;          // degrees
  float wallInnerX = 3.95f;  // the walls' inner faces at +-x
  float wallThickness = 1.f;
  float wallHeight = 40.f;
  bool turnAtTop = false;  // Rounded levels: the velocity is mirrored once when the shot reaches topY
  float topY = 5.f;
  int steps = 200;
};

// The shot's centre after each of `steps` physics steps from the launch (the first entry: after the launch's
// own step, which leaves it where it was).
std::vector<Vec2> FlyShot(const ShotPathKey& key);
// The same, kept once flown (for callers that ask the same few keys many times).
const std::vector<Vec2>& ShotPath(const ShotPathKey& key);

}  // namespace qv
