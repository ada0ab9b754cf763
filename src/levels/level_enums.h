#pragma once
// The small enumerations of the level model.
#include <cstdint>
#include <string_view>

namespace qv {

// How a level is played and won: freeing six top-row places, freeing every animal, or freeing the centre
// bubble.
enum class ModeGame : int32_t { Vertical = 0, Animals = 1, Rounded = 2 };

// The kind of limit a level sets; moves are the only kind.
enum class LIMIT : int32_t { MOVES = 0 };

// What the map screen shows as a level's goal. A Rounded level gives the value 2, which has no name.
enum class Target : int32_t { Top = 0, Cherry = 1 };

// "Vertical", "Animals", "Rounded"; empty for a value a level text may set but the game does not know.
constexpr std::string_view ModeName(ModeGame mode) {
  switch (mode) {
    case ModeGame::Vertical:
      return "Vertical";
    case ModeGame::Animals:
      return "Animals";
    case ModeGame::Rounded:
      return "Rounded";
  }
  return {};
}

}  // namespace qv
