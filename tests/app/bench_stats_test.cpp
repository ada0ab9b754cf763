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
  // With 100 frames, percentile p is the frame at rank p rounded up: 99.5 gives rank 100, and 0 is
  // held at rank 1. Interpolation would break the case of 50.
  struct Case {
    double p;
    double ms;
  } cases[] = {{0, 1}, {1, 1}, {50, 50}, {99, 99}, {99.5, 100}, {100, 100}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(frames.Percentile(c.p), c.ms * 1e-3) << "p" << c.p;
  EXPECT_NEAR(frames.total(), 5.050, 1e-9);
  EXPECT_NEAR(FramesPerCpuSecond(frames), 100 / 5.050, 1e-9);
}

// The headless scenarios report from processes of their own as JSON; the text read back from it says what
// the scenario measured, and a result that came back without its parts still prints.
TEST(BenchStatsTest, TextReadBackFromJsonKeepsTheFiguresAndWhatTheScenarioDid) {
  BenchResult result;
  result.name = "big_drop";
  result.description = "a drop";
  for (int i = 1; i <= 4; ++i) result.frames.Add(i * 1e-3);
  result.peakResidentKiB = 15 * 1024;
  result.extra["shots"] = 6;
  const std::string text = JsonToText(ToJson(result));
  EXPECT_EQ(text, ToText(result));
  for (const char* part :
       {"big_drop: a drop", "frames simulated               4", "frame CPU max              4.000 ms",
        "peak resident memory        15.0 MiB", "shots                          6"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  const std::string stopped = JsonToText({{"name", "?"}, {"stopped", "the scenario's process ended"}});
  EXPECT_NE(stopped.find("stopped: the scenario's process ended"), std::string::npos) << stopped;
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
