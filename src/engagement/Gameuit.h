#pragma once
// `Gameuit`, the reminder scheduler: each run schedules one reminder 75 minutes ahead through the platform's
// notification service (with a new random id; nothing cancels earlier ones), and shows the reminders that
// came due while the game was closed when it starts again.
#include <cstdint>

#include "platform/notify.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace qv {

class Gameuit : public Component {
 public:
  static constexpr double kDelaySeconds = 4500;  // 75 minutes
  static constexpr float kShownSeconds = 4;      // how long a due reminder stays on the message banner

  // The run's scheduler, made on the persistent "DDOL" object when there is none.
  static Gameuit& Ensure(Scene& scene);

  // Logs the local time and schedules the reminder.
  void gettime();
  // Schedules the reminder record; answers its id (0 with no notification service).
  int32_t ScheduleCustom();
  // The record the reminder is scheduled from.
  NotificationRecord Reminder();

  // Once a run: the due reminders are shown, then the next one is scheduled.
  void Start() override;

 private:
  // Ids come from a generator of their own, seeded from the wall clock, so scheduling a reminder never
  // moves the game's seeded sequence (a run with a fake clock still repeats).
  Random ids_;
  bool idsSeeded_ = false;
};

}  // namespace qv
