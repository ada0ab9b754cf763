// Headless run costs: a frame of the demo scene through the app host (physics, UI, no drawing), a screenshot
// at 540 x 960, and writing a large state answer of the sim protocol.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sim_protocol.h"
#include "platform/log.h"
#include "runtime/answer_format.h"
#include "runtime/host.h"
#include "scenes/demo_scene.h"

namespace qv::app {
namespace {

runtime::HostOptions Headless() {
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.fakeClockStart = 0;
  options.drawEveryFrame = false;
  return options;
}

void BM_DemoFrameHeadless(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(Headless());
  host.LoadScene("demo");
  // Twelve are taken off the argument before the drop, so Arg(12) drops none and Arg(120) drops
  // 108; an argument below 12 would pass a negative count.
  scenes::DropDemoBubbles(host.scene(), static_cast<int>(state.range(0)) - 12);
  for (int i = 0; i < 240; ++i) host.RunFrame(1 / 60.f);  // let them settle into a pile
  for (auto _ : state) host.RunFrame(1 / 60.f);
  SetLogToStderr(true);
}
BENCHMARK(BM_DemoFrameHeadless)->Arg(12)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_DemoScreenshot(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(Headless());
  host.LoadScene("demo");
  // Two seconds of game time run before the timed loop, which then saves the same unchanging scene
  // each time.
  for (int i = 0; i < 120; ++i) host.RunFrame(1 / 60.f);
  // The process id keeps two runs at the same time from writing to one file, and since each
  // iteration saves to the same path, a single remove cleans up.
  std::string file =
      (std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(getpid()) + ".png"));
  for (auto _ : state) benchmark::DoNotOptimize(host.renderer()->SaveScreenshot(file));
  std::filesystem::remove(file);
  SetLogToStderr(true);
}
BENCHMARK(BM_DemoScreenshot)->Unit(benchmark::kMillisecond);

void BM_FormatStateAnswer(benchmark::State& state) {
  nlohmann::json answer = {{"scene", "game"}, {"frame", 12345}, {"time", 205.75}, {"state", "Playing"}};
  nlohmann::json field = nlohmann::json::array();
  // Eleven to a row: i = 25 gives column 3 and, by integer division, row 2, so x = -1.4 and y =
  // 3.9. The 300 entries fill 27 rows and leave three for the last.
  for (int i = 0; i < 300; ++i)
    field.push_back({{"name", "ball_" + std::to_string(i)},
                     {"tag", "blue"},
                     {"x", -3.5 + 0.7 * (i % 11)},
                     {"y", 5.1 - 0.6 * (i / 11)}});
  answer["field"] = std::move(field);
  for (auto _ : state) benchmark::DoNotOptimize(runtime::FormatAnswer(answer));
}
BENCHMARK(BM_FormatStateAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::app
