#include "editor/level_draft.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/level_lint.h"
#include "levels/level_text.h"
#include "platform/i18n.h"

namespace qv::editor {
namespace {

constexpr int kKeywordLines = 5;  // the map's first row is line 6 of the text WriteLevelText makes
constexpr const char* kKeywordNames[kKeywordLines] = {TrKey("mode"), TrKey("size"), TrKey("moves"),
                                                      TrKey("colour limit"), TrKey("stars")};

// "map row 3 ... column 5 ..." names a cell: the column is shown with the row when the message gives one.
std::string Where(int line, const std::string& message) {
  if (line < 1) return Tr("level");
  if (line <= kKeywordLines) return Tr(kKeywordNames[line - 1]);
  const std::string row = std::to_string(line - kKeywordLines);
  for (std::string_view word : {"cell ", "column "}) {
    const size_t at = message.find(word);
    if (at == std::string::npos) continue;
    size_t end = at + word.size();
    while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
    if (end > at + word.size())
      return TrFormat("row {0}:{1}", {row, message.substr(at + word.size(), end - at - word.size())});
  }
  return TrFormat("row {0}", {row});
}

// The findings a level made in the editor can have, as the linter writes them (in English, for `levels
// check`) with their numbers as places. The others come only from a text edited elsewhere and stay as written.
constexpr const char* kFindingTexts[] = {
    TrKey("the map holds no bubble; there is nothing to play"),
    TrKey("an Animals level needs at least one animal (code 7)"),
    TrKey("a Rounded level needs exactly one centre bubble (code 7), found {0}"),
    TrKey("map row {0}, cell {1}: a cloud bubble (code 9) takes a colour of the field, but the map holds no "
          "colour bubble (codes 1 to 6)"),
    TrKey("map row {0} holds {1} light bubbles (code 8); the first blast drops the whole row, so the others "
          "never blast"),
    TrKey("map row {0} holds bubbles; a Rounded level keeps them in map rows 1 to {1} (they are placed six rows "
          "lower)"),
    TrKey("star thresholds {0}/{1}/{2} do not rise (star1 < star2 < star3)"),
    TrKey("STARS {0}/{1}/{2} has a threshold below 0"),
    TrKey("LIMIT gives {0} moves; a level needs at least 1"),
    TrKey("the top row has {0} empty places; a Vertical level is won by freeing {1} of them, so this one is won "
          "before the first shot"),
};

// A finding of the table in the player's language, its numbers as the language writes them.
std::string InPlayersLanguage(const std::string& message) {
  for (const char* english : kFindingTexts) {
    std::optional<std::vector<std::string>> parts = FilledPlaces(english, message);
    if (!parts) continue;
    for (std::string& part : *parts) {
      long long value = 0;
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error == std::errc() && end == part.data() + part.size()) part = FormatNumber(value);
    }
    return TrFormat(english, *parts);
  }
  return message;
}

}  // namespace

std::string WriteLevelText(const LevelDraft& d) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of + that start with a literal.
  std::string text;
  text.append("MODE ").append(std::to_string(d.mode));
  text.append("\nSIZE ").append(std::to_string(kColumns)).append("/").append(std::to_string(kRows));
  text.append("\nLIMIT 0/").append(std::to_string(d.moves));
  text.append("\nCOLOR LIMIT ").append(std::to_string(d.colorLimit));
  text.append("\nSTARS ").append(std::to_string(d.stars[0])).append("/").append(std::to_string(d.stars[1]));
  text.append("/").append(std::to_string(d.stars[2])).append("\n");
  for (const auto& row : d.cells) {
    for (int c = 0; c < kColumns; ++c) {
      if (c > 0) text += ' ';
      text += static_cast<char>('0' + row[static_cast<size_t>(c)]);
    }
    text += '\n';
  }
  return text;
}

DraftRead ReadLevelText(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (const LevelProblem& p : CheckLevelText(text))
    if (p.kind == LevelProblemKind::Error)
      return {std::nullopt, "line " + std::to_string(p.line) + ": " + p.message};
  LevelDraft d;
  int row = 0;
  for (const LevelLine& line : CutLevelLines(text)) {
    if (std::optional<LevelKeyword> keyword = KeywordOf(line.text)) {
      const KeywordNumbers numbers = ReadKeywordNumbers(line.text, *keyword);
      if (!numbers.problem.empty()) continue;
      const std::vector<int32_t>& v = numbers.values;
      if (*keyword == LevelKeyword::MODE) d.mode = v[0];
      if (*keyword == LevelKeyword::LIMIT) d.moves = v[1];
      if (*keyword == LevelKeyword::COLOR_LIMIT) d.colorLimit = v[0];
      if (*keyword == LevelKeyword::STARS) d.stars = {v[0], v[1], v[2]};
      continue;
    }
    if (row >= kRows) break;
    const std::vector<std::string_view> pieces = SplitMapRow(line.text);
    for (size_t c = 0; c < pieces.size() && c < static_cast<size_t>(kColumns); ++c) {
      const char digit = pieces[c].empty() ? '0' : pieces[c][0];
      d.cells[static_cast<size_t>(row)][c] =
          digit >= '0' && digit <= '9' ? static_cast<uint8_t>(digit - '0') : 0;
    }
    ++row;
  }
  return {d, ""};
}

std::vector<DraftFinding> CheckDraft(const LevelDraft& draft) {
  std::vector<DraftFinding> findings;
  for (const LevelProblem& p : CheckLevelText(WriteLevelText(draft)))
    findings.push_back({Where(p.line, p.message), InPlayersLanguage(p.message), p.kind == LevelProblemKind::Error});
  return findings;
}

}  // namespace qv::editor
