#pragma once
// The level model: class-wide values that every level text fills again. A value a text does not set keeps
// what the level before it (or the program start) left there, and the rest of the game reads the values
// directly.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "levels/ball_color.h"
#include "levels/level_enums.h"
#include "levels/level_text.h"

namespace qv {

class LevelData {
 public:
  // The field's size in cells; the field builder's `columns` and `rows`.
  static constexpr int32_t columns = 11;
  static constexpr int32_t rows = 70;
  static constexpr int32_t mapSize = columns * rows;

  // Cell codes, row-major (entry row x 11 + column, row 0 at the top). Overwritten cell by cell, never
  // cleared.
  static inline std::array<int32_t, mapSize> map{};
  static inline ModeGame mode = ModeGame::Vertical;
  // The level's colours under keys 0, 1, 2, ... in the order they were found; emptied by every reading.
  static inline std::map<int32_t, BallColor> colorsDict;
  // Colours the level asks for; read only when its map holds no colour code.
  static inline int32_t colors = 0;
  // Scores needed for one, two and three stars.
  static inline int32_t star1 = 0;
  static inline int32_t star2 = 0;
  static inline int32_t star3 = 0;

  // Moves left in the level. Every change of the move count goes through the setter, which never stores below
  // 0.
  static float LimitAmount() { return limitAmount; }
  static void SetLimitAmount(float value);

  // The goal of a level for the map screen: reads only the mode of its text (0 Top, 1 Cherry, 2 the unnamed
  // value). A text that is missing or broken leaves the mode as it was, and that mode is answered.
  static Target GetTarget(int32_t levelNumber, const LevelTextLoader& loader);

  // Loads a level's text (one retry on the same path) and reads its mode; false, with a log line, when the
  // text is missing or its MODE line is broken.
  static bool LoadLevel(int32_t currentLevel, const LevelTextLoader& loader);

  // The mode-only reader: empties `colorsDict` and lets every "MODE " line set `mode`; stops at a broken one.
  static std::optional<LevelReadError> ProcesDataFromString(std::string_view mapText,
                                                            int32_t levelNumber = 0);

  // Back to the values of program start, so that a check or a test does not depend on what was read before
  // it.
  static void Reset();

 private:
  static inline float limitAmount = 40.f;
};

}  // namespace qv
