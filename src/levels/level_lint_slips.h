#pragma once
// The level check's second look: texts that the reader plays, and the game with them, though they are surely
// slips of the author's hand. The reader keeps its rules (a cell is its piece's first digit, "/" runs count
// as one, later numbers and later lines win); these checks only say where a text and what it plays differ.
//
// Warnings: junk after a cell's digit ("1x", "1\0") and digits run together ("12 345" plays as 1 and 3),
// empty or extra fields on a keyword line ("SIZE 11////70", "STARS 1/2/3/4/5"), a keyword given twice, a
// negative star threshold, COLOR LIMIT 0 or below. (A map with no bubble is no slip but unplayable:
// levels/level_playable.h.)
#include <cstdint>
#include <vector>

#include "levels/level_lint.h"
#include "levels/level_reader.h"
#include "levels/level_text.h"

namespace qv {

// `lines` is the whole text cut into lines; only lines up to `lastReadLine` (where the reader stopped, or
// the last line) are looked at.
std::vector<LevelProblem> FindLevelSlips(const std::vector<LevelLine>& lines, const LevelReadTrace& trace,
                                         int32_t lastReadLine);

}  // namespace qv
