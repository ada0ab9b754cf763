#pragma once
// Bubble colours. The values double as the cell codes 1..7 of a level map; a bubble's tag is its colour's
// name and its picture the sprite "ball_" + that name.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

enum class BallColor : int32_t {
  blue = 1,
  green = 2,
  red = 3,
  violet = 4,
  yellow = 5,
  random = 6,      // a cell that takes one of the level's colours when its bubble is made
  centerball = 7,  // an animal (Animals mode) or the centre bubble (Rounded mode)
};

// The colours a bubble can have in play: blue to yellow.
inline constexpr int32_t kPlayColorCount = 5;

constexpr bool IsPlayColorCode(int32_t code) {
  return code >= 1 && code <= kPlayColorCount;
}

// "blue", ..., "random", "centerball"; empty for a value outside the enum (such a colour has no picture or
// tag).
std::string_view ColorName(BallColor color);

// The colour whose name is exactly `name` (case-sensitive, as tags are compared).
std::optional<BallColor> ColorFromName(std::string_view name);

}  // namespace qv
