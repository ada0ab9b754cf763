#pragma once
// How the bot spends boosts (`quorvex bot --boosts`): five more moves before its last shot while the target
// is still open, and a colour ball or a fire ball when one does much more than the best ordinary shot. It
// foresees a colour ball's blast where the shot stops and a fire ball's burn along its whole path, with what
// then falls, and presses the HUD's boost buttons as a player does.
#include <optional>

#include "boosts/BoostType.h"
#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"

namespace qv::bot {

class GameDriver;

struct BoostStock {
  int fiveBalls = 0, colourBalls = 0, fireBalls = 0;
};

struct BoostShot {
  BoostType boost = BoostType::ColorBallBoost;
  float angle = 90;
  double value = 0;
};

// The boosts the player owns, as the profile stores them.
BoostStock ReadBoostStock(GameDriver& driver);

// Five more moves are worth taking: this is the last move and the target is not met.
bool WantsFiveMoreMoves(const FieldSnapshot& snapshot, float movesLeft, const BoostStock& stock);

// The best owned boost shot when it beats the best ordinary shot (worth `ordinaryValue`) by a clear margin.
std::optional<BoostShot> ChooseBoostShot(const FieldSnapshot& snapshot, const BoostStock& stock,
                                         double ordinaryValue, const AimSettings& settings = {});

// Presses the HUD button of the boost; true when the button was there to press.
bool PressBoostButton(GameDriver& driver, BoostType boost);

}  // namespace qv::bot
