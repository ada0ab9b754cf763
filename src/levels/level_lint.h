#pragma once
// Checks a level text the way `quorvex levels check` does: reads it with the game's own reader and lists what
// would stop the field from being built, or build it other than meant (wrong size, missing lines, codes that
// are no cells, a mode whose target the map cannot give): errors. Texts the reader plays although they are
// surely slips (junk after a cell's digit, extra fields, a keyword given twice, negative thresholds) are
// warnings. A UTF-8 byte order mark at the start is skipped, as the game's resource loader does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LevelProblemKind {
  Error,    // the level cannot be built, played or won as meant
  Warning,  // the game plays it, but the text is surely not what its author meant
};

struct LevelProblem {
  int32_t line =
      0;  // 1-based; problems of the whole text point at line 1 or at the line where more was expected
  std::string message;
  LevelProblemKind kind = LevelProblemKind::Error;
  bool operator==(const LevelProblem&) const = default;
};

// Problems of one level text, ordered by line. Reads from the level model's start values (LevelData::Reset),
// so the result does not depend on texts read before, and leaves the model as this text set it.
std::vector<LevelProblem> CheckLevelText(std::string_view text);

}  // namespace qv
