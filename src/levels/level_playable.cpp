/*
 * Judges a level after it was read, from two sources: the trace gives codes and keyword numbers
 * with their lines, and LevelData gives the final mode and the stored field. FindUnplayable must
 * therefore run before another text is read into LevelData. It collects problems in the order of
 * its checks instead of stopping at the first, and an empty result means that none of them
 * objected.
 */
#include "levels/level_playable.h"

#include <algorithm>
#include <string>

#include "levels/ball_color.h"
#include "levels/level_data.h"
#include "levels/level_enums.h"

namespace qv {
namespace {

constexpr int32_t kCentreCode = static_cast<int32_t>(BallColor::centerball);

int32_t FirstRowLine(const LevelReadTrace& trace) {
  return trace.rows.empty() ? 1 : trace.rows.front().line;
}

void CheckKeywords(const LevelReadTrace& trace, std::vector<LevelProblem>& out) {
  for (const LevelReadTrace::KeywordLine& k : trace.keywords) {
    const std::vector<int32_t>& v = k.values;
    if (k.keyword == LevelKeyword::MODE && ModeName(static_cast<ModeGame>(v[0])).empty())
      out.push_back({k.line, "MODE " + std::to_string(v[0]) +
                                 " is not a level mode (0 Vertical, 1 Animals, 2 Rounded)"});
    // The reader uses this number as the row stride: with SIZE 10/70 the first cell of the second
    // row would land at index 10, the eleventh place of the top row.
    if (k.keyword == LevelKeyword::SIZE && v[0] != LevelData::columns)
      out.push_back({k.line, "SIZE gives " + std::to_string(v[0]) + " columns; the field has " +
                                 std::to_string(LevelData::columns)});
    if (k.keyword == LevelKeyword::LIMIT && v[1] <= 0)
      out.push_back({k.line, "LIMIT gives " + std::to_string(v[1]) + " moves; a level needs at least 1"});
  }
}

void CheckSomethingToPlay(const LevelReadTrace& trace, std::vector<LevelProblem>& out) {
  for (const LevelReadTrace::MapRow& row : trace.rows)
    if (std::any_of(row.codes.begin(), row.codes.end(), [](int32_t code) { return code != 0; })) return;
  out.push_back({FirstRowLine(trace), "the map holds no bubble; there is nothing to play"});
}

void CheckTarget(const LevelReadTrace& trace, std::vector<LevelProblem>& out) {
  std::vector<int32_t> centreLines;
  for (const LevelReadTrace::MapRow& row : trace.rows)
    for (int32_t code : row.codes)
      if (code == kCentreCode) centreLines.push_back(row.line);
  if (LevelData::mode == ModeGame::Animals && centreLines.empty())
    out.push_back({FirstRowLine(trace), "an Animals level needs at least one animal (code 7)"});
  if (LevelData::mode == ModeGame::Rounded && centreLines.size() != 1)
    out.push_back({centreLines.size() > 1 ? centreLines[1] : FirstRowLine(trace),
                   "a Rounded level needs exactly one centre bubble (code 7), found " +
                       std::to_string(centreLines.size())});
}

// Every cell of the field's top row the map leaves at 0, written so or left out of a short row, is a place
// already free: its star flies to the counter as the level starts. With the goal's number of them the level
// is won before the first shot. A map with no bubble at all is reported as such alone.
void CheckVerticalGoal(const LevelReadTrace& trace, std::vector<LevelProblem>& out) {
  if (LevelData::mode != ModeGame::Vertical) return;
  if (std::all_of(LevelData::map.begin(), LevelData::map.end(), [](int32_t code) { return code == 0; })) return;
  const auto top = LevelData::map.begin();
  // Counts in the map, because the trace has no codes for the missing cells of a short row. The
  // reader does not clear the map, so it must have held 0 before the read. A top row of five
  // bubbles leaves 11 - 5 = 6 places and is reported; six bubbles leave 5 and pass.
  const auto free = std::count(top, top + LevelData::columns, 0);
  if (free >= kVerticalGoal)
    out.push_back({FirstRowLine(trace), "the top row has " + std::to_string(free) +
                                            " empty places; a Vertical level is won by freeing " +
                                            std::to_string(kVerticalGoal) +
                                            " of them, so this one is won before the first shot"});
}

}  // namespace

std::vector<LevelProblem> FindUnplayable(const LevelReadTrace& trace, bool readWhole) {
  std::vector<LevelProblem> problems;
  CheckKeywords(trace, problems);
  // After an early stop there may be bubbles on lines not reached, so finding none proves nothing.
  if (readWhole) CheckSomethingToPlay(trace, problems);
  CheckTarget(trace, problems);
  if (readWhole) CheckVerticalGoal(trace, problems);
  return problems;
}

}  // namespace qv
