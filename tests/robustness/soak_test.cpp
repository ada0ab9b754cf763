// The soak: the look-ahead bot plays every shipped level, again and again, until 2,000 shots have been fired
// in all. No run may get stuck (neither won nor lost), and the memory the game holds between runs stays flat
// from the first quarter of the runs to the last. In the sanitizer build this is also a long run under
// AddressSanitizer and UBSan, which fail the test on any report. The levels are shared among four tests of
// 500 shots each, so CTest runs them side by side.
#include <gtest/gtest.h>
#include <malloc.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/bench_stats.h"
#include "bot/aim_policy.h"
#include "bot/bot_runner.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "platform/log.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_UNDER_ASAN 1
#endif
#endif
#if defined(QV_UNDER_ASAN)
// From the sanitizer runtime (GCC ships no header for it): bytes allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qv {
namespace {

constexpr int kShippedLevels = 40;
constexpr int kShards = 4;
constexpr int kShotsPerShard = 500;

// Bytes the program holds on the heap now. Resident memory would also count what the allocator keeps for
// reuse (and, under AddressSanitizer, its quarantine of freed blocks), which grows for a while without a
// leak.
double LiveHeapMiB() {
#if defined(QV_UNDER_ASAN)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#endif
}

double Mean(const std::vector<double>& v, size_t from, size_t to) {
  return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0) /
         static_cast<double>(to - from);
}

// A level can be played turn by turn: a bubble is offered and a shot straight up comes to rest. Until the
// shooter and the matching rules are both in the game there is nothing to soak.
bool GameCanPlayATurn() {
  bot::GameDriver driver({});
  return driver.StartLevel(1) && driver.WaitUntilReady() &&
         driver.Shoot(bot::ReleasePointFor(bot::TakeSnapshot(driver.scene()), 90)).has_value();
}

class RobustnessSoak : public ::testing::TestWithParam<int> {};

TEST_P(RobustnessSoak, TheBotPlaysItsShareOfTheShippedLevels) {
  SetLogToStderr(false);
  if (!GameCanPlayATurn())
    GTEST_SKIP() << "the game scene cannot play a turn to its end yet: nothing to soak";
  const int levelsPerShard = kShippedLevels / kShards, firstLevel = GetParam() * levelsPerShard + 1;
  std::vector<double> heap, resident;
  int shots = 0, runs = 0, wins = 0;
  for (uint64_t seed = 1; shots < kShotsPerShard || runs < levelsPerShard; ++seed) {
    bot::RunOptions run;
    run.level = firstLevel + static_cast<int>((seed - 1) % levelsPerShard);
    run.seed = seed;
    bot::RunResult result = bot::PlayRun(run);
    ASSERT_TRUE(result.finished) << "level " << run.level << " seed " << seed << ": " << result.error;
    ASSERT_GT(result.shots, 0) << "level " << run.level << " seed " << seed;
    shots += result.shots;
    wins += result.won ? 1 : 0;
    ++runs;
    heap.push_back(LiveHeapMiB());
    resident.push_back(static_cast<double>(runtime::CurrentResidentKiB()) / 1024);
  }
  SetLogToStderr(true);
  const size_t quarter = heap.size() / 4;
  const double firstHeap = Mean(heap, 0, quarter), lastHeap = Mean(heap, heap.size() - quarter, heap.size());
  const double firstRss = Mean(resident, 0, quarter),
               lastRss = Mean(resident, resident.size() - quarter, resident.size());
  RecordProperty("runs", runs);
  RecordProperty("shots", shots);
  RecordProperty("wins", wins);
  std::printf(
      "soak of levels %d-%d: %d runs, %d shots, %d won; live heap %.1f -> %.1f MiB, resident %.1f -> %.1f "
      "MiB\n",
      firstLevel, firstLevel + levelsPerShard - 1, runs, shots, wins, firstHeap, lastHeap, firstRss, lastRss);
  EXPECT_LE(lastHeap, firstHeap * 1.10 + 2.0) << "the heap grows from run to run";
#if !defined(QV_UNDER_ASAN)
  EXPECT_LE(lastRss, firstRss * 1.10 + 8.0) << "resident memory grows from run to run";
#endif
}

INSTANTIATE_TEST_SUITE_P(Levels, RobustnessSoak, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           const int per = kShippedLevels / kShards;
                           return "Levels" + std::to_string(info.param * per + 1) + "To" +
                                  std::to_string(info.param * per + per);
                         });

}  // namespace
}  // namespace qv
