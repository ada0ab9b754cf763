/*
 * Translates colours to names and back through one table, whose order must match the enum's values
 * for both directions to agree.
 */
#include "levels/ball_color.h"

#include <array>

namespace qv {
namespace {
// Indexed by the colour's value; entry 0 is no colour.
constexpr std::array<std::string_view, 10> kColorNames = {"",       "blue",   "green",      "red",   "violet",
                                                          "yellow", "random", "centerball", "light", "cloud"};
}  // namespace

std::string_view ColorName(BallColor color) {
  auto value = static_cast<int32_t>(color);
  // Values such as 0, -1 and 10 are refused before they can index the table.
  if (value < 1 || value >= static_cast<int32_t>(kColorNames.size())) return {};
  return kColorNames[static_cast<size_t>(value)];
}

std::optional<BallColor> ColorFromName(std::string_view name) {
  for (size_t value = 1; value < kColorNames.size(); ++value) {
    if (kColorNames[value] == name) return static_cast<BallColor>(value);
  }
  return std::nullopt;
}

}  // namespace qv
