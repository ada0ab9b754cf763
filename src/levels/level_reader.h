#pragma once
// The game's level reader: fills the level model (LevelData) from a level text when the game scene starts.
//
// It stops at the first line it cannot read (a piece that is not a decimal digit, a keyword line with too few
// or broken numbers, a cell outside the 11 x 70 table) and reports it. A row with more than 11 cells is no
// stop: its extra cells are stored at row x SIZE + cell like any other, into the next row, which overwrites
// them; everything read before that line stays
// set, and the caller refuses to build the field. Messages count map rows from 1, as a person reading the
// text does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/level_text.h"
#include "platform/random.h"

namespace qv {

// What the reader keeps for the field builder of one game scene, which owns these values (new scene: all 0).
struct LevelReadContext {
  int32_t levelNumber = 0;  // only for messages
  int32_t maxCols = 0;      // the row stride for map rows, from the SIZE line
  int32_t counter = 0;      // animals found so far (code 7 in the Animals mode)
  // Told the animal count each time it rises: the turn controller's TotalTargets. May be empty.
  std::function<void(int32_t)> setTotalTargets;
};

// What the reader saw, line by line, for `quorvex levels check`; the game passes none.
struct LevelReadTrace {
  struct KeywordLine {
    LevelKeyword keyword;
    int32_t line = 0;
    std::vector<int32_t> values;
  };
  struct MapRow {
    int32_t line = 0;
    std::vector<int32_t> codes;  // the cells stored, up to where reading stopped
  };
  std::vector<KeywordLine> keywords;
  std::vector<MapRow> rows;       // every map row, also rows with no cells and rows beyond the table
  bool colorLimitCapped = false;  // COLOR LIMIT asked for more colours than exist
  bool logCaps = false;           // also log that cap, as a reader without a trace does (the game's is one)
};

// Reads a whole level text into LevelData: empties `colorsDict`, applies keyword lines, stores map rows with
// the stride `maxCols`, counts animals, and when the map holds no colour code fills `colorsDict` with yellow,
// red and COLOR LIMIT - 2 more drawn from `random` (at most five colours in all; asking for more is logged,
// or noted in the trace when one is given).
std::optional<LevelReadError> ProcessGameDataFromString(std::string_view mapText, LevelReadContext& context,
                                                        Random& random, LevelReadTrace* trace = nullptr);

// Loads the text of `currentLevel` through `loader` (one retry on the same path) and reads it. A missing text
// or a stop is logged with the level path and line, and returned.
std::optional<LevelReadError> LoadDataFromLocal(int32_t currentLevel, const LevelTextLoader& loader,
                                                LevelReadContext& context, Random& random);

// The level a new game scene plays: the "OpenLevel" value of the profile, where 0 (never set) means level 1.
constexpr int32_t LevelToOpen(int32_t storedOpenLevel) {
  return storedOpenLevel == 0 ? 1 : storedOpenLevel;
}

}  // namespace qv
