/*
 * Keeps scheduled reminders in memory and mirrors them to a JSON file, so that they outlast the
 * process. The constructor loads the file once; from then on pending_ is what counts, and the
 * whole file is rewritten from it after each Schedule and after a TakeDue that removed something.
 * With an empty path the same calls work on memory alone. Loading tolerates damage: a bad entry is
 * skipped, a file that is no list yields nothing, and both are logged.
 */
#include "platform/notify.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace qv {
namespace {

// What a reminder holds is a sentence or two; a file that says more is not one the game wrote.
constexpr uintmax_t kMaxRemindersFileBytes = 1u << 20;

// Why an entry cannot be a reminder; empty when it can.
std::string EntryProblem(const nlohmann::json& entry) {
  if (!entry.is_object()) return "it is not an object";
  // On a const json, operator[] needs the key to exist, so contains is asked first.
  if (!entry.contains("id") || !entry["id"].is_number_integer()) return "\"id\" is not a whole number";
  const nlohmann::json& id = entry["id"];
  // The parser stores a non-negative integer as unsigned, and reading a huge one as int64_t would
  // wrap: 18446744073709551615 would become -1 and pass as in range. Each kind is therefore
  // compared in its own type.
  if (id.is_number_unsigned() ? id.get<uint64_t>() > INT32_MAX
                              : id.get<int64_t>() < INT32_MIN || id.get<int64_t>() > INT32_MAX)
    return "\"id\" is out of range";
  if (!entry.contains("dueAt") || !entry["dueAt"].is_number() || !std::isfinite(entry["dueAt"].get<double>()))
    return "\"dueAt\" is not a number";
  for (const char* text : {"title", "message"})
    if (entry.contains(text) && !entry[text].is_string())
      return "\"" + std::string(text) + "\" is not a text";
  return {};
}

std::string TextOf(const nlohmann::json& entry, const char* key, bool& cut) {
  if (!entry.contains(key)) return {};
  std::string text = CapReminderText(entry[key].get<std::string>());
  // The flag is only ever raised here, so one variable can gather the answer over all entries.
  cut = cut || text.size() != entry[key].get_ref<const std::string&>().size();
  return text;
}

}  // namespace

std::string CapReminderText(std::string_view text) {
  return std::string(Utf8Prefix(text, kMaxReminderTextBytes));
}

RemindersRead ParseReminders(std::string_view text) {
  RemindersRead read;
  // With exceptions turned off, broken JSON gives a discarded value. That is no array either, so
  // the test below catches both bad syntax and a valid document of another kind.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    read.problem = "it is not a list of reminders";
    return read;
  }
  bool cut = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    if (std::string problem = EntryProblem(entry); !problem.empty()) {
      if (read.skipped++ == 0) read.firstSkip = "entry " + std::to_string(i + 1) + ": " + problem;
      continue;
    }
    // EntryProblem has already checked types and range, so these conversions neither throw nor
    // lose digits.
    read.pending.push_back({entry["id"].get<int32_t>(), entry["dueAt"].get<double>(),
                            TextOf(entry, "title", cut), TextOf(entry, "message", cut)});
  }
  read.textsCut = cut;
  return read;
}

FileNotifications::FileNotifications(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {
  Load();
}

void FileNotifications::Load() {
  if (file_.empty()) return;
  FileRead file = ReadRegularFile(file_, kMaxRemindersFileBytes);
  if (file.outcome == FileRead::Outcome::Missing) return;
  if (file.outcome != FileRead::Outcome::Text) {
    LogWarning("reminders: " + file_.string() + " cannot be read (" + file.reason +
               "); the reminders in it are dropped");
    return;
  }
  RemindersRead read = ParseReminders(file.text);
  if (!read.problem.empty()) {
    LogWarning("reminders: " + file_.string() + " cannot be read (" + read.problem +
               "); the reminders in it are dropped");
    return;
  }
  if (read.skipped > 0)
    LogWarning("reminders: " + file_.string() + ": " + std::to_string(read.skipped) +
               " entries are no reminders and are skipped (" + read.firstSkip + ")");
  if (read.textsCut)
    LogWarning("reminders: " + file_.string() + ": texts longer than " +
               std::to_string(kMaxReminderTextBytes) + " bytes are cut short");
  // Skipped entries and cut-off text stay in the file until the next Save overwrites it from
  // pending_.
  pending_ = std::move(read.pending);
}

std::string SerializeReminders(const std::vector<PendingNotification>& pending) {
  // Starting from an explicit array makes an empty list come out as [] and not null, which
  // ParseReminders would refuse.
  nlohmann::json list = nlohmann::json::array();
  for (const PendingNotification& p : pending)
    list.push_back({{"id", p.id}, {"dueAt", p.dueAt}, {"title", p.title}, {"message", p.message}});
  // A text that is no valid UTF-8 is written with replacement characters: the file stays valid JSON.
  return list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Through the game's safe writer: a crash leaves one set or the other, and nothing but our own file is
// replaced.
void FileNotifications::Save() const {
  if (file_.empty()) return;
  FileWriteOptions options;
  options.newFileMode = 0600;
  if (!WriteFileSafely(file_, SerializeReminders(pending_), options))
    LogWarning("reminders: the pending reminders could not be kept in " + file_.string());
}

int32_t FileNotifications::Schedule(const NotificationRecord& record) {
  // The delay becomes an absolute time: 60 seconds asked for at clock time 1000 is stored as 1060.
  // Ids are not compared, so scheduling one Id twice leaves two entries.
  pending_.push_back({record.Id, clock_.Now() + record.DelaySeconds, CapReminderText(record.Title),
                      CapReminderText(record.Message)});
  Save();
  return record.Id;
}

std::vector<PendingNotification> FileNotifications::TakeDue() {
  const double now = clock_.Now();
  std::vector<PendingNotification> due;
  std::erase_if(pending_, [&](const PendingNotification& p) {
    // A reminder due exactly now is taken.
    if (p.dueAt > now) return false;
    due.push_back(p);
    return true;
  });
  // Saving before the list is handed back means that a reminder once taken is not offered again at
  // the next start, even if the game ends before showing it.
  if (!due.empty()) Save();
  return due;
}

}  // namespace qv
