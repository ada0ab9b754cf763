#pragma once
// The three boosts a player owns and spends: five more moves, a colour bomb, a fire ball. A boost's stored
// count lives under its name ("FiveBallsBoost", "ColorBallBoost", "FireBallBoost").
#include <cstdint>
#include <string_view>

namespace qv {

enum class BoostType : int32_t { FiveBallsBoost = 0, ColorBallBoost = 1, FireBallBoost = 2 };

// The boost's name, which is also its store key.
constexpr std::string_view BoostName(BoostType type) {
  switch (type) {
    case BoostType::FiveBallsBoost:
      return "FiveBallsBoost";
    case BoostType::ColorBallBoost:
      return "ColorBallBoost";
    case BoostType::FireBallBoost:
      return "FireBallBoost";
  }
  return {};
}

}  // namespace qv
