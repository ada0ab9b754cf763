/*
 * Feeds arbitrary text to the level, preference and reminders readers and answers with the first
 * broken rule found, or an empty string. The level readers leave their result in the static
 * LevelData model, so that model is inspected after each of them. The other two formats are
 * parsed, written, parsed and written again, and the two written texts are compared, because the
 * input itself may be laid out differently from what the writer produces.
 */
#include "fuzz_checks.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "levels/ball_color.h"
#include "levels/level_data.h"
#include "levels/level_lint.h"
#include "levels/level_reader.h"
#include "platform/notify.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace qv::fuzz {
namespace {

// Counts the piece after the last newline as a line too: empty text has 1 line, "a\nb\n" has 3.
int32_t LineCount(std::string_view text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string ModelProblem() {
  if (LevelData::colorsDict.size() > static_cast<size_t>(kPlayColorCount)) return "more than five colours";
  // Keys must come out of the iteration as 0, 1, 2 and so on: with 0, 1, 3 the third key meets an
  // expected 2 and is reported.
  int32_t expectedKey = 0;
  for (const auto& [key, color] : LevelData::colorsDict) {
    if (key != expectedKey++) return "colour keys have a gap";
    if (!IsPlayColorCode(static_cast<int32_t>(color))) return "a colour outside blue..yellow";
  }
  for (int32_t code : LevelData::map)
    if (code < 0 || code > 9) return "a cell code outside 0..9";
  if (!(LevelData::LimitAmount() >= 0)) return "moves below 0";
  return {};
}

}  // namespace

std::string CheckLevelReader(std::string_view text) {
  // The static model outlives a call, so it is reset first; with the fixed seed as well, the same
  // text gives the same answer on replay.
  LevelData::Reset();
  Random random(7);
  LevelReadContext context;
  context.levelNumber = 1;
  // Stays 0 if the reader never calls back, in which case the context's counter must be 0 too.
  int32_t animalsTold = 0;
  context.setTotalTargets = [&](int32_t n) { animalsTold = n; };
  std::optional<LevelReadError> stop = ProcessGameDataFromString(text, context, random);
  if (std::string problem = ModelProblem(); !problem.empty()) return "reader: " + problem;
  if (stop && (stop->line < 1 || stop->line > LineCount(text)))
    return "reader stopped at a line not in the text";
  if (animalsTold != context.counter) return "the animal count told differs from the one kept";

  std::vector<LevelProblem> first = CheckLevelText(text);
  if (std::string problem = ModelProblem(); !problem.empty()) return "check: " + problem;
  if (!std::is_sorted(first.begin(), first.end(),
                      [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; }))
    return "check: problems out of line order";
  // Wider than the reader's own range: a two-line text allows 0 to 3 here.
  for (const LevelProblem& p : first)
    if (p.line < 0 || p.line > LineCount(text) + 1 || p.message.empty())
      return "check: a problem without a place";
  // This run starts from whatever the first one left in the model, so leftover state that changes
  // the answer shows up.
  if (CheckLevelText(text) != first) return "check: a second check answers differently";
  return {};
}

std::string CheckPrefsReader(std::string_view text) {
  auto parsed = ParsePrefs(text);
  if (const auto* error = std::get_if<PrefsParseError>(&parsed)) {
    if (error->line < 1 || error->line > LineCount(text) || error->reason.empty())
      return "an error without a line of the text";
    return {};
  }
  std::string written = SerializePrefs(std::get<PrefMap>(parsed));
  auto again = ParsePrefs(written);
  if (const auto* error = std::get_if<PrefsParseError>(&again))
    return "a written file does not read back: line " + std::to_string(error->line) + ": " + error->reason;
  if (SerializePrefs(std::get<PrefMap>(again)) != written)
    return "writing what was read back changes the file";
  return {};
}

namespace {

bool SameReminders(const std::vector<PendingNotification>& a, const std::vector<PendingNotification>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].title != b[i].title || a[i].message != b[i].message ||
        a[i].dueAt != b[i].dueAt)
      return false;
  return true;
}

}  // namespace

std::string CheckRemindersReader(std::string_view text) {
  RemindersRead read = ParseReminders(text);
  if (!read.problem.empty() && !read.pending.empty()) return "a file that is no list kept reminders";
  // The cap is in bytes, so characters of several bytes reach it sooner.
  for (const PendingNotification& p : read.pending)
    if (p.title.size() > kMaxReminderTextBytes || p.message.size() > kMaxReminderTextBytes)
      return "a reminder's text is longer than the cap";
  const std::string written = SerializeReminders(read.pending);
  RemindersRead again = ParseReminders(written);
  if (!again.problem.empty() || again.skipped != 0)
    return "written reminders do not read back: " + again.problem;
  // Stable text does not prove that nothing was lost, since a value altered by the first writing
  // would be written the same way again; hence the field comparison after it.
  if (SerializeReminders(again.pending) != written) return "writing what was read back changes the file";
  // Texts that were no valid UTF-8 come back with replacement characters; all others come back as they were.
  if (written.find("\xEF\xBF\xBD") == std::string::npos && !SameReminders(read.pending, again.pending))
    return "written reminders read back as other reminders";
  return {};
}

}  // namespace qv::fuzz
