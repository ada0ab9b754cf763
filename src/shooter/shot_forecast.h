#pragma once
// Where a shot would come to rest: followed step by step along its flight (shot_path.h) until it touches a
// resting bubble or the top border, then the free cell its search would settle on (the highest within a
// growing radius). The bot's look-ahead and the aim guide's ghost bubble both ask it, so the ghost shows
// what the bot foresees.
//
// The numbers are the game scene's: 0.5 x 0.5 trigger boxes on the shot and on every field bubble, cells of
// 0.67 x 0.58, the top border's box 0.4 high.
#include <optional>
#include <span>
#include <vector>

#include "levels/level_enums.h"
#include "platform/math.h"

namespace qv {

// What a shot flies between: the launcher it leaves, the side walls, the top border (which moves with the
// field) and, on Rounded levels, the top rule that turns it back and the bottom where it is lost.
struct ShotSurroundings {
  ModeGame mode = ModeGame::Vertical;
  Vec2 launcher;             // the catapult bubble's centre
  float wallInnerX = 3.95f;  // the side walls' inner faces at +-x
  float wallThickness = 1.f, wallHeight = 40.f;
  float topBorderY = 5.55f;  // centre of the top border's collider
  float roundedTopY = 5.0f;  // Rounded levels: a shot above this is turned back down, once
  float bottomY = -5.2f;     // a shot below this bursts
};

struct ForecastCell {
  Vec2 position;  // world centre
  bool free = true;
};

struct ShotStop {
  bool stopped = false;  // touched a bubble or the top border (false: lost, or still flying at the end)
  Vec2 contact;          // where it was when the touch was reported
  // Where it was a physics step before and after that: the game may see the touch a step earlier or later
  // than the forecast expects, depending on how the steps fall into the frames.
  Vec2 stepEarlier, stepLater;
  int bounces = 0;
};

class ShotForecast {
 public:
  // `bubbles`: the centres of the resting field bubbles; `cells` must outlive the forecast.
  ShotForecast(const ShotSurroundings& surroundings, std::span<const Vec2> bubbles,
               std::span<const ForecastCell> cells);

  // The flight of a shot leaving at `angleDegrees`, for at most `maxSteps` physics steps. `turnAtTop`: the
  // release point lay above y = 0 on a Rounded level, so the top rule turns the shot back. `cachePath`
  // keeps the flown path for the next call with the same angle (the bot's whole-degree angles).
  ShotStop Follow(float angleDegrees, bool turnAtTop, int maxSteps, bool cachePath) const;
  // The cell the search of a stopped shot settles on: the highest free cell within 0.1, then 0.2, then
  // radii growing by 0.2 per pass; nothing when no cell is free.
  std::optional<Vec2> SnapCell(Vec2 contact) const;
  // The cell a shot at `angleDegrees` settles in, only when the forecast can be sure of it: the shots a
  // little to either side (by `kSureSpread`) settle in the same cell. A shot that grazes a bubble, or stops
  // where two cells are about as near, may go either way in the game's physics; nothing is promised then.
  static constexpr float kSureSpread = 0.3f;
  std::optional<Vec2> SureCell(float angleDegrees, bool turnAtTop, int maxSteps, bool cachePath) const;

 private:
  std::optional<Vec2> CellFor(float angleDegrees, bool turnAtTop, int maxSteps, bool cachePath) const;
  bool TouchesBubble(Vec2 p) const;
  std::optional<Vec2> HighestFreeWithin(Vec2 p, float radius) const;

  ShotSurroundings s_;
  std::vector<Vec2> byHeight_;  // the bubbles' centres, lowest first
  std::span<const ForecastCell> cells_;
};

}  // namespace qv
