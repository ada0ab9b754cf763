#pragma once
// Local notifications: a record scheduled to show after a delay. On the desktop (FileNotifications) the
// pending ones are kept in a file in the player's data folder, so they outlive the game; a due one is taken
// out and shown by the game at its next start.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"
#include "platform/math.h"

namespace qv {

// What the game hands to the service.
struct NotificationRecord {
  int32_t Id = 0;
  double DelaySeconds = 0;
  std::string Title, Message, Ticker;
  bool Sound = true, Vibrate = true, Light = true;
  std::string SmallIcon = "heart";  // the service's icon kind
  Color SmallIconColor{0, 0.5f, 0, 1};
  std::string LargeIcon = "app_icon";
};

struct PendingNotification {
  int32_t id = 0;
  double dueAt = 0;  // wall-clock seconds since the epoch
  std::string title, message;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Schedules the record; answers its id.
  virtual int32_t Schedule(const NotificationRecord& record) = 0;
  virtual std::vector<PendingNotification> pending() const = 0;
  // The notifications due now, taken out of the pending ones.
  virtual std::vector<PendingNotification> TakeDue() = 0;
};

// The most a reminder's title or message holds (a longer one is cut at a character's edge): the banner that
// shows it, and the file that keeps it, never carry more.
inline constexpr size_t kMaxReminderTextBytes = 200;
std::string CapReminderText(std::string_view text);

// The reminders file read: every entry that is a reminder (an integer "id" in int32's range, a number
// "dueAt", and "title" and "message" texts when present); every other entry is skipped, not fatal.
struct RemindersRead {
  std::vector<PendingNotification> pending;
  std::string problem;    // the file as a whole is no list of reminders; nothing is pending then
  int skipped = 0;        // entries that are no reminders
  std::string firstSkip;  // which was the first, and why, for the log
  bool textsCut = false;  // a title or message was longer than kMaxReminderTextBytes
};
RemindersRead ParseReminders(std::string_view text);
// The text of the reminders file for these reminders.
std::string SerializeReminders(const std::vector<PendingNotification>& pending);

// Kept in "reminders.json": a JSON list of {"id", "dueAt", "title", "message"}. Read with ParseReminders (a
// file that is no regular file, or past 1 MiB, is not read) and written through WriteFileSafely.
class FileNotifications : public NotificationService {
 public:
  // `file` empty: kept in memory for this run only.
  FileNotifications(std::filesystem::path file, const WallClock& clock);
  int32_t Schedule(const NotificationRecord& record) override;
  std::vector<PendingNotification> pending() const override { return pending_; }
  std::vector<PendingNotification> TakeDue() override;

 private:
  void Load();
  void Save() const;
  std::filesystem::path file_;
  const WallClock& clock_;
  std::vector<PendingNotification> pending_;
};

}  // namespace qv
