#pragma once
// The bot's aim: for every candidate angle it follows the shot as the game moves it (flown through the
// engine's physics against the side walls, turned back once by the top on Rounded levels), finds the first
// resting bubble or the top border it would touch, the free cell it would snap into (the highest within the
// growing search radius), and how many bubbles would pop and how many would then fall; it scores each outcome
// by what the level needs (top places, animals, the centre) and takes the best. With the swap it also weighs
// the bubble behind the catapult one.
//
// The numbers are the game scene's: 0.5 x 0.5 trigger boxes on the shot and on every field bubble, cells of
// 0.67 x 0.58, links of 0.9 between neighbours (1.0 in the colour flood), anchoring within 0.5 of the top
// border, walls at their inner faces minus the shot's radius of 0.3.
#include <string>
#include <vector>

#include "bot/field_snapshot.h"
#include "shooter/shot_path.h"
#include "platform/random.h"

namespace qv::bot {

struct AimSettings {
  float minAngle = 31.f;  // degrees from +x; shallower aims need a release point off the screen
  float maxAngle = 149.f;
  float angleStep = 1.f;
  int maxSteps = 200;  // physics steps of flight followed (4 s)
  bool considerSwap = true;
};

struct ShotPrediction {
  float angle = 0;
  bool lands = false;  // reaches a cell (false: bursts at the bottom or never stops)
  Vec2 contact;        // where it touched
  Vec2 cell;           // the centre of the cell it snaps into
  int bounces = 0;
  int popped = 0;  // with the shot itself when the group pops
  int fell = 0;
  int targets = 0;  // top places, animals or the centre this shot would free
  bool wins = false;
  double value = 0;
};

struct AimChoice {
  float angle = 90.f;
  bool swap = false;  // swap the catapult and second bubbles first
  ShotPrediction prediction;
};

// What the shot of colour `tag` at `angleDegrees` would do to the field of the snapshot.
ShotPrediction PredictShot(const FieldSnapshot& snapshot, float angleDegrees, const std::string& tag,
                           const AimSettings& settings = {});

// What a shot of colour `tag` would do at every candidate angle, in angle order (the field is read once).
std::vector<ShotPrediction> PredictEveryAngle(const FieldSnapshot& snapshot, const std::string& tag,
                                              const AimSettings& settings = {});

// The flight a shot at this angle takes from the snapshot's launcher, for ShotPath.
ShotPathKey PathKeyFor(const FieldSnapshot& snapshot, float angleDegrees, const AimSettings& settings = {});

// The best aim for the snapshot (ties: the first angle from the left).
AimChoice ChooseAim(const FieldSnapshot& snapshot, const AimSettings& settings = {});

// A uniformly random aim in the same angle range, for comparison.
AimChoice RandomAim(Random& random, const AimSettings& settings = {});

// The world point to release the pointer at for a shot at this angle: on the aim ray, inside the side walls,
// below the HUD and well above the launch line.
Vec2 ReleasePointFor(const FieldSnapshot& snapshot, float angleDegrees);

}  // namespace qv::bot
