/*
 * Keeps pending reminders in memory and mirrors them to a JSON file. The constructor loads what an
 * earlier run left; Schedule and TakeDue change the list and then rewrite the whole file. Due
 * times are absolute wall-clock seconds, so time spent with the game closed counts.
 */
#include "platform/notify.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace qv {

FileNotifications::FileNotifications(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {
  Load();
}

void FileNotifications::Load() {
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text yields a discarded value, which is not an array, so it
  // takes the same warning path as a wrong top-level type.
  const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    LogWarning("reminders: " + file_.string() + " cannot be read; the reminders in it are dropped");
    return;
  }
  for (const nlohmann::json& entry : list) {
    // An entry without a usable id or due time is skipped alone; the rest still load.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        !entry.contains("dueAt") || !entry["dueAt"].is_number())
      continue;
    pending_.push_back({entry["id"].get<int32_t>(), entry["dueAt"].get<double>(), entry.value("title", ""),
                        entry.value("message", "")});
  }
}

// Written to a temporary file and renamed over the old one, so a crash leaves one or the other.
void FileNotifications::Save() const {
  if (file_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const PendingNotification& p : pending_)
    list.push_back({{"id", p.id}, {"dueAt", p.dueAt}, {"title", p.title}, {"message", p.message}});
  const std::filesystem::path temporary = file_.string() + ".tmp";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::trunc);
    out << list.dump(1) << '\n';
    // Flushing brings out write errors while the old file is still untouched.
    if (!out.flush()) {
      LogWarning("reminders: could not write " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file_, error);
  if (error) LogWarning("reminders: could not replace " + file_.string() + ": " + error.message());
}

int32_t FileNotifications::Schedule(const NotificationRecord& record) {
  // An id already pending is not replaced; both entries stay.
  pending_.push_back({record.Id, clock_.Now() + record.DelaySeconds, record.Title, record.Message});
  Save();
  return record.Id;
}

std::vector<PendingNotification> FileNotifications::TakeDue() {
  const double now = clock_.Now();
  std::vector<PendingNotification> due;
  std::erase_if(pending_, [&](const PendingNotification& p) {
    // A reminder due exactly now is taken: at 100, one due at 100 goes and one due at 100.5 stays.
    if (p.dueAt > now) return false;
    due.push_back(p);
    return true;
  });
  // Saved before returning, so the next start does not load the taken ones again.
  if (!due.empty()) Save();
  return due;
}

}  // namespace qv
