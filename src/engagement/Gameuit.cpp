/*
 * Keeps a comeback reminder scheduled and shows the ones that fell due while the game was closed.
 * Start empties the due list onto the message banner, then calls gettime, which logs the local
 * time and goes through ScheduleCustom to Reminder for a fresh record. The random generator and
 * its seeded flag are shared by later calls, so each new id continues one sequence.
 */
#include "engagement/Gameuit.h"

#include <ctime>

#include "platform/i18n.h"
#include "platform/log.h"
#include "ui/Toast.h"

namespace qv {
namespace {
constexpr int32_t kLargestId = 2147483646;
}  // namespace

Gameuit& Gameuit::Ensure(Scene& scene) {
  if (Gameuit* existing = scene.FindObjectOfType<Gameuit>()) return *existing;
  GameObject* holder = scene.Find("DDOL");
  if (!holder) {
    holder = &scene.CreateObject("DDOL");
    scene.DontDestroyOnLoad(*holder);
  }
  return holder->AddComponent<Gameuit>();
}

NotificationRecord Gameuit::Reminder() {
  NotificationRecord record;
  const NotificationService* service = scene().Service<NotificationService>();
  // Seeding waits for the first record because the clock service is looked up through the scene;
  // without one the system clock gives the seed.
  if (!idsSeeded_) {
    const WallClock* clock = scene().Service<WallClock>();
    ids_.Seed(static_cast<uint64_t>(clock ? clock->Now() : SystemClock().Now()));
    idsSeeded_ = true;
  }
  // A random id that no pending reminder holds yet.
  for (;;) {
    // The bound is 2147483646 + 1 = 2147483647, the largest int32_t, so raising kLargestId by more
    // than that one would overflow the sum.
    record.Id = ids_.Range(0, kLargestId + 1);
    bool taken = false;
    // With no service there is nothing to compare against, and the first draw is kept.
    if (service)
      for (const PendingNotification& p : service->pending()) taken = taken || p.id == record.Id;
    if (!taken) break;
  }
  record.DelaySeconds = kDelaySeconds;
  record.Title = "Quorvex";
  // The reminder comes when every life has had time to come back (five periods of 15 minutes).
  record.Message = Tr("Your lives are full again. Come back and play!");
  record.Ticker = "Ticker";
  return record;
}

int32_t Gameuit::ScheduleCustom() {
  NotificationService* service = scene().Service<NotificationService>();
  return service ? service->Schedule(Reminder()) : 0;
}

void Gameuit::gettime() {
  const WallClock* clock = scene().Service<WallClock>();
  const std::time_t now = static_cast<std::time_t>(clock ? clock->Now() : SystemClock().Now());
  std::tm local{};
  localtime_r(&now, &local);
  LogDebug("Cu tim==" + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min));
  ScheduleCustom();
  if (local.tm_hour == 2 && local.tm_min == 18) LogDebug("Good Afternoon!");
}

void Gameuit::Start() {
  if (NotificationService* service = scene().Service<NotificationService>())
    for (const PendingNotification& due : service->TakeDue())
      Toast::ShowMessage(due.title + ": " + due.message, kShownSeconds);
  gettime();
}

}  // namespace qv
