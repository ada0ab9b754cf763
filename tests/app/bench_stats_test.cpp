#include "app/bench_stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace qv::app {
namespace {

TEST(BenchStatsTest, PercentilesAreNearestRankOfTheFrames) {
  FrameCpuTimes frames;
  // 1..100 ms, added out of order.
  for (int i = 100; i >= 1; --i) frames.Add(i * 1e-3);
  struct Case {
    double p;
    double ms;
  } cases[] = {{0, 1}, {1, 1}, {50, 50}, {99, 99}, {99.5, 100}, {100, 100}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(frames.Percentile(c.p), c.ms * 1e-3) << "p" << c.p;
  EXPECT_NEAR(frames.total(), 5.050, 1e-9);
  EXPECT_NEAR(FramesPerCpuSecond(frames), 100 / 5.050, 1e-9);
}

TEST(BenchStatsTest, NoFramesGiveZeroesNotNaN) {
  FrameCpuTimes none;
  EXPECT_EQ(none.Percentile(99), 0);
  EXPECT_EQ(FramesPerCpuSecond(none), 0);
  BenchResult result;
  result.name = "empty";
  EXPECT_EQ(ToJson(result)["frames_per_cpu_second"], 0);
}

TEST(BenchStatsTest, PeakResidentMemoryFollowsTouchedPages) {
  long before = runtime::PeakResidentKiB();
  ASSERT_GT(before, 0);
  constexpr size_t kBytes = 96u << 20;
  auto block = std::make_unique<char[]>(kBytes);
  std::memset(block.get(), 1, kBytes);  // resident only once written
  EXPECT_GE(runtime::CurrentResidentKiB(), static_cast<long>(kBytes / 1024));
  EXPECT_GE(runtime::PeakResidentKiB(), static_cast<long>(kBytes / 1024));
  EXPECT_EQ(block[kBytes - 1], 1);
}

}  // namespace
}  // namespace qv::app
