// Reminders: each run schedules one 75 minutes ahead with an id of its own; they are kept in the player's
// folder and a due one is shown when the game starts again.
#include <gtest/gtest.h>

#include "engagement/Gameuit.h"
#include "platform/ui.h"
#include "runtime/host.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

constexpr double kStart = 1767225600;

runtime::HostOptions InFolder(const testing::TempDir& folder, double clock) {
  runtime::HostOptions options;
  options.prefs = (folder.path() / "prefs.txt").string();
  options.userDataDir = folder.path().string();
  options.fakeClockStart = clock;
  options.drawEveryFrame = false;
  return options;
}

TEST(Reminders, TwoSchedulesKeepTwoIdsAndADueOneShowsAtTheNextStart) {
  testing::TempDir folder;
  {
    runtime::Host host(InFolder(folder, kStart));
    host.LoadScene("game");
    host.RunFrame(1.f / 60);  // the run's reminder is scheduled
    Gameuit& scheduler = Gameuit::Ensure(host.scene());
    scheduler.ScheduleCustom();
    const auto pending = host.notifications().pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_NE(pending[0].id, pending[1].id);
    EXPECT_NEAR(pending[0].dueAt, kStart + Gameuit::kDelaySeconds, 1);
    EXPECT_EQ(pending[0].title, "Quorvex");
    EXPECT_EQ(pending[0].message, "Your lives are full again. Come back and play!");
  }
  {
    runtime::Host early(InFolder(folder, kStart + 60));
    EXPECT_EQ(early.notifications().pending().size(), 2u) << "kept in the player's folder";
    EXPECT_TRUE(early.notifications().TakeDue().empty()) << "not due yet";
  }
  runtime::Host later(InFolder(folder, kStart + Gameuit::kDelaySeconds + 60));
  later.LoadScene("game");
  for (int i = 0; i < 3; ++i) later.RunFrame(1.f / 60);
  EXPECT_EQ(later.notifications().pending().size(), 1u) << "both shown and dropped, this run's one scheduled";
  const GameObject* message = later.scene().Find("CanvasToast/Toast/Message");
  ASSERT_NE(message, nullptr) << "the due reminder is on the message banner";
  EXPECT_EQ(message->GetComponent<Text>()->text, "Quorvex: Your lives are full again. Come back and play!");
}

}  // namespace
}  // namespace qv
