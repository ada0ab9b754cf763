#pragma once
// The pieces of a level text that both readers share: loading by level number, cutting into numbered lines,
// keyword lines and their numbers, map-row cells, and the error a reader stops with.
//
// A level text is cut at each line feed; empty pieces are dropped, but line numbers (1-based) count them, so
// a message points at the line an editor shows. A keyword line starts at its first character with "MODE ",
// "SIZE ", "LIMIT ", "COLOR LIMIT " or "STARS " (tested in that order); every other line is a map row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Looks up a text resource by name ("Levels/7"); empty when there is none. The game passes its Resources
// lookup.
using LevelTextLoader = std::function<std::optional<std::string>(const std::string&)>;

// Why a level text cannot be built: it is missing (line 0) or the reader stopped at `line`.
struct LevelReadError {
  int32_t levelNumber = 0;
  int32_t line = 0;
  std::string message;
  bool operator==(const LevelReadError&) const = default;
};

// "Levels/7:71: map row 71 is beyond the 70 rows of the field" (or "Levels/7: ..." with no line).
std::string Describe(const LevelReadError& error);

// "Levels/" + the level number in decimal without leading zeros.
std::string LevelPath(int32_t levelNumber);

// Loads the text of a level; a lookup that finds nothing is tried once more on the same path before the text
// counts as missing.
std::optional<std::string> LoadLevelText(int32_t levelNumber, const LevelTextLoader& loader);

struct LevelLine {
  int32_t number = 0;  // 1-based, counting the empty pieces that were dropped
  std::string_view text;
};

// The non-empty pieces between line feeds. A carriage return stays part of its line.
std::vector<LevelLine> CutLevelLines(std::string_view text);

enum class LevelKeyword { MODE, SIZE, LIMIT, COLOR_LIMIT, STARS };

// The keyword a line starts with, or none for a map row.
std::optional<LevelKeyword> KeywordOf(std::string_view line);

// "MODE", "SIZE", "LIMIT", "COLOR LIMIT", "STARS".
std::string_view KeywordText(LevelKeyword keyword);

// How many "/"-separated numbers the keyword takes (MODE 1, SIZE 2, LIMIT 2, COLOR LIMIT 1, STARS 3).
int NumbersOf(LevelKeyword keyword);

// The numbers of a keyword line: the keyword is removed wherever it occurs, the rest trimmed and split at "/"
// with empty parts dropped, and the first NumbersOf(keyword) parts read as decimal integers (blanks around
// them are allowed; later parts are not read). Returns what is wrong instead when a part is missing or not
// such a number.
struct KeywordNumbers {
  std::vector<int32_t> values;
  std::string problem;  // empty when the values were read
};
KeywordNumbers ReadKeywordNumbers(std::string_view line, LevelKeyword keyword);

// The cells of a map row: pieces between blanks, runs of blanks counting as one.
std::vector<std::string_view> SplitMapRow(std::string_view row);

// A piece as it may be shown in a message: quoted, with control characters spelled out ("\r"); of a longer
// piece than kMaxQuotedPieceBytes its start, with "…" and its length, so a message fits on the level-error
// screen whatever a text holds.
inline constexpr size_t kMaxQuotedPieceBytes = 40;
std::string QuotePiece(std::string_view piece);

}  // namespace qv
