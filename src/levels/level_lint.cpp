/*
 * Lists the problems of a level text by running the game's own reader over it and judging the
 * trace that reader leaves. The linter's findings are joined by those of the playability, light
 * and cloud, and slip checks, and the whole list is sorted by line. Reading fills the class-wide
 * LevelData, so a check replaces the values of a level already loaded there. When the reader stops
 * early, only what it had read up to then is judged by the linter.
 */
#include "levels/level_lint.h"

#include <algorithm>
#include <optional>

#include "levels/level_data.h"
#include "levels/level_lint_slips.h"
#include "levels/level_playable.h"
#include "levels/level_reader.h"
#include "levels/light_cloud_lint.h"
#include "platform/random.h"

namespace qv {
namespace {

// Rounded bubbles are placed six rows lower, and the grid has 71 rows at the start.
constexpr int32_t kLastRoundedRow = 64;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Rows are counted from 0 in the trace and from 1 in messages: index 0 is "map row 1".
std::string RowName(size_t row) {
  return "map row " + std::to_string(row + 1);
}

// Judges one finished reading. It keeps references to the trace and the stop, so both must outlive
// it, and it reads LevelData::mode as the reading left it.
class LevelLinter {
 public:
  LevelLinter(const LevelReadTrace& trace, const std::optional<LevelReadError>& stop, int32_t lastLine)
      : trace_(trace), stop_(stop), lastLine_(lastLine) {}

  std::vector<LevelProblem> Run() {
    if (stop_) Add(stop_->line, stop_->message);
    for (const LevelReadTrace::KeywordLine& k : trace_.keywords) CheckKeyword(k);
    for (size_t i = 0; i < trace_.rows.size(); ++i) CheckRow(i);
    // What a text lacks is known only once it was read to the end.
    if (!stop_) CheckWholeText();
    // A stable sort keeps problems of the same line in the order they were found.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; });
    return problems_;
  }

 private:
  void Add(int32_t line, std::string message) { problems_.push_back({line, std::move(message)}); }

  bool AfterFirstRow(int32_t line) const { return !trace_.rows.empty() && line > trace_.rows.front().line; }

  bool Has(LevelKeyword keyword) const {
    return std::any_of(trace_.keywords.begin(), trace_.keywords.end(),
                       [&](const LevelReadTrace::KeywordLine& k) { return k.keyword == keyword; });
  }

  // The indexing below relies on the trace holding at least one value for a COLOR LIMIT line and
  // three for a STARS line.
  void CheckKeyword(const LevelReadTrace::KeywordLine& k) {
    const std::vector<int32_t>& v = k.values;
    switch (k.keyword) {
      case LevelKeyword::MODE:
        if (AfterFirstRow(k.line)) {
          Add(k.line,
              "MODE comes after the first map row; animals are counted with the mode known when their row is "
              "read");
        }
        break;
      case LevelKeyword::SIZE:  // its columns are the playability check's
        if (AfterFirstRow(k.line)) Add(k.line, "SIZE comes after the first map row");
        break;
      case LevelKeyword::LIMIT:
        break;  // its moves are the playability check's
      case LevelKeyword::COLOR_LIMIT:
        if (trace_.colorLimitCapped) {
          Add(k.line, "COLOR LIMIT " + std::to_string(v[0]) + " with no colour code in the map; only " +
                          std::to_string(kPlayColorCount) + " colours exist");
        }
        break;
      case LevelKeyword::STARS:
        // Equal thresholds count as not rising: 100/100/300 is reported.
        if (!(v[0] < v[1] && v[1] < v[2])) {
          Add(k.line, "star thresholds " + std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" +
                          std::to_string(v[2]) + " do not rise (star1 < star2 < star3)");
        }
        break;
    }
  }

  void CheckRow(size_t i) {
    const LevelReadTrace::MapRow& row = trace_.rows[i];
    // The row where the reader stopped may be cut short, so its cell count proves nothing; the
    // codes it did yield are still checked.
    bool readWhole = !(stop_ && stop_->line == row.line);
    // Rows past the 70th are surplus and are reported by CheckRowCount, so their width is not
    // judged as well.
    if (readWhole && i < static_cast<size_t>(LevelData::rows) &&
        row.codes.size() != static_cast<size_t>(LevelData::columns)) {
      Add(row.line, RowName(i) + " has " + std::to_string(row.codes.size()) + " cells; a row has " +
                        std::to_string(LevelData::columns));
    }
    // Only the first bad code of a row is reported. A row starting 1, 0, 12 gives cell 3, code 12,
    // since 0 is an empty cell and bubble codes end at 9.
    auto notACell = std::find_if(row.codes.begin(), row.codes.end(),
                                 [](int32_t c) { return c != 0 && !IsBubbleCode(c); });
    if (notACell != row.codes.end()) {
      Add(row.line, RowName(i) + ", cell " + std::to_string(notACell - row.codes.begin() + 1) + ": code " +
                        std::to_string(*notACell) + " is not a cell code");
    }
    bool holdsBubbles = std::any_of(row.codes.begin(), row.codes.end(), [](int32_t c) { return c != 0; });
    // Index 64 lands on grid row 70, the last of 71 counted from 0; index 65 would fall outside.
    // Empty rows there do no harm.
    if (LevelData::mode == ModeGame::Rounded && i > static_cast<size_t>(kLastRoundedRow) && holdsBubbles) {
      Add(row.line, RowName(i) + " holds bubbles; a Rounded level keeps them in map rows 1 to " +
                        std::to_string(kLastRoundedRow + 1) + " (they are placed six rows lower)");
    }
  }

  void CheckWholeText() {
    for (LevelKeyword keyword :
         {LevelKeyword::MODE, LevelKeyword::SIZE, LevelKeyword::LIMIT, LevelKeyword::STARS}) {
      if (!Has(keyword)) {
        Add(1, "no " + std::string(KeywordText(keyword)) +
                   " line; the level keeps the value of the level before");
      }
    }
    CheckRowCount();
  }

  // Too few rows are reported at the end of the text, too many at the first surplus row: with 72
  // rows that is the 71st, index 70.
  void CheckRowCount() {
    size_t count = trace_.rows.size();
    if (count < static_cast<size_t>(LevelData::rows)) {
      Add(lastLine_,
          "only " + std::to_string(count) + " map rows; a level has " + std::to_string(LevelData::rows));
    } else if (count > static_cast<size_t>(LevelData::rows)) {
      Add(trace_.rows[static_cast<size_t>(LevelData::rows)].line,
          std::to_string(count) + " map rows; a level has " + std::to_string(LevelData::rows));
    }
  }

  const LevelReadTrace& trace_;
  const std::optional<LevelReadError>& stop_;
  int32_t lastLine_;
  std::vector<LevelProblem> problems_;
};

}  // namespace

std::vector<LevelProblem> CheckLevelText(std::string_view text) {
  // Left in place, the mark would stand in front of the first line's keyword.
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  // Otherwise a text without a MODE line would have its rows judged under the mode of whatever was
  // read before.
  LevelData::Reset();
  LevelReadContext context;
  Random random(1);  // the colour fallback draws; any seed gives the same problems
  LevelReadTrace trace;
  std::optional<LevelReadError> stop = ProcessGameDataFromString(text, context, random, &trace);
  std::vector<LevelLine> lines = CutLevelLines(text);
  int32_t lastLine = lines.empty() ? 1 : lines.back().number;
  std::vector<LevelProblem> problems = LevelLinter(trace, stop, lastLine).Run();
  // The second argument tells whether the reader reached the end of the text.
  for (LevelProblem& unplayable : FindUnplayable(trace, !stop)) problems.push_back(std::move(unplayable));
  CheckLightAndCloudBubbles(trace, stop, problems);
  // The last argument is the line where the reading stopped, or the text's last line when it did
  // not stop.
  for (LevelProblem& slip : FindLevelSlips(lines, trace, stop ? stop->line : lastLine))
    problems.push_back(std::move(slip));
  // The linter sorted only its own findings; those added since need a new sort over the joined
  // list.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; });
  return problems;
}

}  // namespace qv
