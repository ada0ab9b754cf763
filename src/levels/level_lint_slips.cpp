/*
 * Looks for places where a level text and what the reader took from it differ, and words them as
 * warnings. FindLevelSlips works from two views of the same text: the raw lines, which still show
 * junk, empty fields and surplus fields, and the trace, which holds the numbers the reader kept
 * with their lines. The checks append to one list, so the result follows the order of the checks,
 * not of the lines.
 */
#include "levels/level_lint_slips.h"

#include <algorithm>
#include <map>
#include <string>

namespace qv {
namespace {

LevelProblem Warning(int32_t line, std::string message) {
  return {line, std::move(message), LevelProblemKind::Warning};
}

// A map row's pieces that hold more than their first digit. A carriage return after the last cell is the
// line end of a text written on another system, not junk.
void CheckCellPieces(const LevelLine& line, size_t rowIndex, std::vector<LevelProblem>& out) {
  std::vector<std::string_view> pieces = SplitMapRow(line.text);
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::string_view piece = pieces[k];
    // After a trailing blank the last piece can be a lone "\r"; it becomes empty here, and the
    // size test below drops it before piece[0] is read.
    if (k + 1 == pieces.size() && piece.ends_with('\r')) piece.remove_suffix(1);
    if (piece.size() < 2 || piece[0] < '0' || piece[0] > '9') continue;  // one digit, or an error already
    out.push_back(Warning(line.number, "map row " + std::to_string(rowIndex + 1) + ", cell " +
                                           std::to_string(k + 1) + ": " + QuotePiece(piece) + " is read as " +
                                           std::string(1, piece[0]) +
                                           " (a cell is one digit; the rest of the piece is not read)"));
  }
}

// The "/"-separated fields after the keyword, empty ones kept.
std::vector<std::string_view> KeywordFields(std::string_view text, LevelKeyword keyword) {
  std::string_view rest = text.substr(KeywordText(keyword).size());
  size_t first = rest.find_first_not_of(" \t\r");
  size_t last = rest.find_last_not_of(" \t\r");
  rest = first == std::string_view::npos ? std::string_view() : rest.substr(first, last - first + 1);
  std::vector<std::string_view> fields;
  // Unlike the reader's split, this keeps empty pieces so that they can be counted: "11////70"
  // gives five fields, two of them filled. After a closing "/" `from` equals the size, and substr
  // yields one last empty field.
  for (size_t from = 0;;) {
    size_t at = rest.find('/', from);
    fields.push_back(rest.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return fields;
    from = at + 1;
  }
}

void CheckKeywordFields(const LevelLine& line, LevelKeyword keyword, std::vector<LevelProblem>& out) {
  std::vector<std::string_view> fields = KeywordFields(line.text, keyword);
  const std::string name(KeywordText(keyword));
  size_t filled = static_cast<size_t>(std::count_if(fields.begin(), fields.end(), [](std::string_view f) {
    return f.find_first_not_of(" \t") != std::string_view::npos;
  }));
  if (filled < fields.size())
    out.push_back(Warning(line.number, name + " has empty fields between \"/\"; they are skipped"));
  const auto wanted = static_cast<size_t>(NumbersOf(keyword));
  // Compares filled fields only, so the gaps in "11////70" do not count against SIZE's two, while
  // "1/2/3/4/5" exceeds the three of STARS.
  if (filled > wanted)
    out.push_back(Warning(line.number, name + " has " + std::to_string(filled) + " fields; it takes " +
                                           std::to_string(wanted) + " and the rest are not read"));
}

// The reader adds a keyword line to the trace only after all its numbers were read, so v[0] to
// v[2] exist for STARS and v[0] for COLOR LIMIT.
void CheckKeywordValues(const LevelReadTrace::KeywordLine& k, std::vector<LevelProblem>& out) {
  const std::vector<int32_t>& v = k.values;
  if (k.keyword == LevelKeyword::STARS && std::any_of(v.begin(), v.end(), [](int32_t t) { return t < 0; }))
    out.push_back(Warning(k.line, "STARS " + std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" +
                                      std::to_string(v[2]) + " has a threshold below 0"));
  if (k.keyword == LevelKeyword::COLOR_LIMIT && v[0] <= 0)
    out.push_back(
        Warning(k.line, "COLOR LIMIT " + std::to_string(v[0]) +
                            " asks for no colours; a map without colour codes gets yellow and red"));
}

void CheckRepeatedKeywords(const LevelReadTrace& trace, std::vector<LevelProblem>& out) {
  std::map<LevelKeyword, int32_t> firstLine;
  for (const LevelReadTrace::KeywordLine& k : trace.keywords) {
    auto [it, first] = firstLine.emplace(k.keyword, k.line);
    if (!first)
      out.push_back(Warning(k.line, "a second " + std::string(KeywordText(k.keyword)) +
                                        " line (the first is line " + std::to_string(it->second) +
                                        "); this one holds"));
  }
}

}  // namespace

std::vector<LevelProblem> FindLevelSlips(const std::vector<LevelLine>& lines, const LevelReadTrace& trace,
                                         int32_t lastReadLine) {
  std::vector<LevelProblem> out;
  size_t rowIndex = 0;
  for (const LevelLine& line : lines) {
    if (line.number > lastReadLine) break;
    if (std::optional<LevelKeyword> keyword = KeywordOf(line.text)) {
      CheckKeywordFields(line, *keyword, out);
    } else {
      // The index rises on map rows only, so keyword lines between them do not shift it and the
      // row number matches the one in the reader's messages.
      CheckCellPieces(line, rowIndex++, out);
    }
  }
  for (const LevelReadTrace::KeywordLine& k : trace.keywords) CheckKeywordValues(k, out);
  CheckRepeatedKeywords(trace, out);
  return out;
}

}  // namespace qv
