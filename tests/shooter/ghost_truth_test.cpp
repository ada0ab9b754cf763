// The ghost never lies: on levels of the pack, aims a player might take (any angle, not the bot's whole
// degrees) are fired through the game scene, and the cell the ghost showed before the release is compared
// with the cell the shot settled in. Where the forecast cannot be sure the ghost stays away; that must stay
// rare, or the help is no help.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "flow/mainscript.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shooter/GhostBubble.h"
#include "shooter/ball_records.h"
#include "shooter/ready_shot.h"

namespace qv {
namespace {

struct Tally {
  int aims = 0, shown = 0, right = 0;
  std::string firstWrong;
};

// Fires up to `shots` random aims on the level and tallies the ghost against the settled cell.
void FireAims(int level, uint64_t seed, int shots, Tally& tally) {
  bot::DriverOptions options;
  options.seed = seed;
  options.countTurns = false;
  bot::GameDriver driver(options);
  ASSERT_TRUE(driver.StartLevel(level)) << driver.error();
  Random aims(seed * 7919 + static_cast<uint64_t>(level));
  Ref<GameObject> shot;
  Ref<GameObject> launcherCell;
  std::optional<Vec2> settled;
  driver.SetFrameObserver([&](double) {
    GameObject* bubble = shot.get();
    const ball* record = bubble ? BallRecordOf(*bubble) : nullptr;
    if (settled || !record || record->setTarget || record->findMesh || record->stopedBall) return;
    if (const GameObject* cell = record->mesh.get(); cell && cell != launcherCell.get())
      settled = cell->position();
  });
  for (int i = 0; i < shots && driver.End() == bot::LevelEnd::Running; ++i) {
    if (!driver.WaitUntilReady()) break;
    const GameObject* ready = ReadyShot(*mainscript::Instance);
    const GhostBubble* ghost = driver.scene().FindObjectOfType<GhostBubble>();
    if (!ready || !ghost) break;
    const bot::FieldSnapshot snapshot = bot::TakeSnapshot(driver.scene());
    const Vec2 release = bot::ReleasePointFor(snapshot, aims.Range(31.f, 149.f));
    const std::optional<Vec2> shown = ghost->ForecastCellFor(release);
    shot = Ref<GameObject>(const_cast<GameObject*>(ready));
    launcherCell = BallRecordOf(*ready) ? BallRecordOf(*ready)->mesh : Ref<GameObject>();
    settled.reset();
    if (!driver.Shoot(release)) break;
    if (!settled) continue;
    ++tally.aims;
    if (!shown) continue;
    ++tally.shown;
    const bool right = std::hypot(shown->x - settled->x, shown->y - settled->y) < 0.1f;
    if (right) ++tally.right;
    if (!right && tally.firstWrong.empty())
      tally.firstWrong = "level " + std::to_string(level) + " seed " + std::to_string(seed) + " shot " +
                         std::to_string(i) + ": ghost " + std::to_string(shown->x) + "," +
                         std::to_string(shown->y) + " settled " + std::to_string(settled->x) + "," +
                         std::to_string(settled->y);
  }
  driver.SetFrameObserver(nullptr);
}

TEST(GhostTruth, TheGhostShowsTheCellTheShotSettlesIn) {
  SetLogToStderr(false);
  Tally tally;
  for (int level :
       {1, 3, 5, 8, 11, 15, 21, 26, 33, 41, 64, 77, 90, 121, 150, 187, 210, 233, 276, 301, 349, 382, 400})
    for (uint64_t seed : {1u, 2u, 3u}) FireAims(level, seed, 14, tally);
  SetLogToStderr(true);
  ASSERT_GT(tally.aims, 300);
  const double right = static_cast<double>(tally.right) / tally.shown;
  const double shownShare = static_cast<double>(tally.shown) / tally.aims;
  std::printf("ghost: %d aims settled, shown for %d (%.1f %%), right %d (%.2f %%)\n", tally.aims, tally.shown,
              100 * shownShare, tally.right, 100 * right);
  EXPECT_GE(right, 0.99) << "first wrong ghost: " << tally.firstWrong;
  EXPECT_GE(shownShare, 0.5) << "the ghost stays away too often to help";
}

}  // namespace
}  // namespace qv
