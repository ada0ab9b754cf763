#pragma once
// The level being edited: the keyword values and the 70 x 11 map, written as a level text in the pack's own
// format (five keyword lines, then the rows) and read back from one; and what `levels check` finds in it,
// with each finding placed on the map (row:column) or on the keyword it concerns.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::editor {

inline constexpr int kColumns = 11;
inline constexpr int kRows = 70;
// The cell codes, in the palette's order: empty, the five colours, a colour drawn at the start, an animal or
// the centre, a light bubble, a cloud.
inline constexpr int kCellCodes = 10;

struct LevelDraft {
  int mode = 0;  // 0 Vertical, 1 Animals, 2 Rounded
  int moves = 25;
  int colorLimit = 4;
  std::array<int, 3> stars{1000, 2000, 3000};
  std::array<std::array<uint8_t, kColumns>, kRows> cells{};

  bool operator==(const LevelDraft&) const = default;
};

// The level text; it reads back to the same draft.
std::string WriteLevelText(const LevelDraft& draft);
// A draft from a level text, or what stops it being read (the level's own reader's message).
struct DraftRead {
  std::optional<LevelDraft> draft;
  std::string problem;
};
DraftRead ReadLevelText(std::string_view text);

// One finding of `levels check` on the draft's text: where ("row 3:5", "row 3", "moves"...) and what.
struct DraftFinding {
  std::string where;
  std::string message;
  bool error = true;
};
std::vector<DraftFinding> CheckDraft(const LevelDraft& draft);

}  // namespace qv::editor
