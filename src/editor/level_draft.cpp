#include "editor/level_draft.h"

#include <algorithm>
#include <charconv>

#include "levels/level_lint.h"
#include "levels/level_text.h"

namespace qv::editor {
namespace {

constexpr int kKeywordLines = 5;  // the map's first row is line 6 of the text WriteLevelText makes
constexpr const char* kKeywordNames[kKeywordLines] = {"mode", "size", "moves", "colour limit", "stars"};

// "map row 3 ... column 5 ..." names a cell: the column is shown with the row when the message gives one.
std::string Where(int line, const std::string& message) {
  if (line < 1) return "level";
  if (line <= kKeywordLines) return kKeywordNames[line - 1];
  std::string where = "row ";
  where.append(std::to_string(line - kKeywordLines));
  for (std::string_view word : {"cell ", "column "}) {
    const size_t at = message.find(word);
    if (at == std::string::npos) continue;
    size_t end = at + word.size();
    while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
    if (end > at + word.size())
      return where.append(":").append(message, at + word.size(), end - at - word.size());
  }
  return where;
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
    findings.push_back({Where(p.line, p.message), p.message, p.kind == LevelProblemKind::Error});
  return findings;
}

}  // namespace qv::editor
