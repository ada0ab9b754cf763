#pragma once
// What the bot sees of a level between two shots: the resting field bubbles with their tags, the grid cells
// and whether they are free, the bubble waiting in the catapult and the one behind it, the walls and the top
// border, and the target. Taken from the running game scene (the same objects `play` shows), so the aim
// policy reasons about the game's own field, not a copy of its rules.
#include <string>
#include <vector>

#include "levels/level_enums.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "shooter/shot_forecast.h"

namespace qv::bot {

struct SnapshotBubble {
  Vec2 position;
  std::string tag;  // "blue".."yellow", "centerball"
};

using SnapshotCell = ForecastCell;

struct FieldSnapshot {
  ModeGame mode = ModeGame::Vertical;
  std::vector<SnapshotBubble> bubbles;
  std::vector<SnapshotCell> cells;
  Vec2 launcher;             // the catapult bubble's centre
  std::string shotTag;       // its colour; empty when none waits
  std::string secondTag;     // the bubble behind it (the swap), empty when none
  float wallInnerX = 3.95f;  // the side walls' inner faces at +-x
  float wallThickness = 1.f, wallHeight = 40.f;
  float topBorderY = 5.55f;  // centre of the top border's collider (it moves with the field)
  float roundedTopY = 5.0f;  // Rounded levels: a shot above this is turned back down, once
  float bottomY = -5.2f;     // a shot below this bursts
  int targetCounter = 0;
  int targetTotal = 6;
};

// The level's target is met as far as the field shows: all animals counted, or nothing but the centre left.
// The game then wants no more shots while it checks (a shot during the check puts a bubble back next to the
// centre); a Vertical level is won at once.
bool TargetMetOnField(const FieldSnapshot& snapshot);

// The snapshot of the running game scene; an empty field and no shot when no level runs.
FieldSnapshot TakeSnapshot(Scene& scene);

}  // namespace qv::bot
