#pragma once
// Bubble colours. The values double as the cell codes 1..9 of a level map; a bubble's tag is its colour's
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
  // Special bubbles. The digits 8 and 9 were no cell codes before, so no older level text holds them.
  light = 8,  // a shot landing next to it blasts it and its whole row falls
  cloud = 9,  // takes a colour of the field when a shot lands or a bubble pops next to it
};

// The colours a bubble can have in play: blue to yellow.
inline constexpr int32_t kPlayColorCount = 5;

constexpr bool IsPlayColorCode(int32_t code) {
  return code >= 1 && code <= kPlayColorCount;
}

// The codes a map cell can hold besides 0 (empty): the colours, random, the centre and the special bubbles.
constexpr bool IsBubbleCode(int32_t code) {
  return code >= 1 && code <= static_cast<int32_t>(BallColor::cloud);
}

constexpr bool IsSpecialCode(int32_t code) {
  return code == static_cast<int32_t>(BallColor::light) || code == static_cast<int32_t>(BallColor::cloud);
}

// "blue", ..., "random", "centerball", "light", "cloud"; empty for a value outside the enum (such a colour
// has no picture or tag).
std::string_view ColorName(BallColor color);

// The colour whose name is exactly `name` (case-sensitive, as tags are compared).
std::optional<BallColor> ColorFromName(std::string_view name);

}  // namespace qv
