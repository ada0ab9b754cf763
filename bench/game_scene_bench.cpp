// The game scene: building a level (grid of 781 cells, the level's bubbles, the first index rebuild) and one
// frame of a level at rest, with the shipped level that has the most bubbles.
#include <benchmark/benchmark.h>

#include "flow/mainscript.h"
#include "platform/log.h"
#include "runtime/host.h"

namespace qv {
namespace {

runtime::HostOptions BenchHost() {
  runtime::HostOptions options;
  options.seed = 3;
  options.prefs = ":memory:";
  options.fakeClockStart = 0;
  options.drawEveryFrame = false;  // the game's own work; drawing is measured by the render benchmark
  return options;
}

constexpr int kFullestLevel = 5;

void BM_GameSceneStartsALevel(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(BenchHost());
  host.prefs().SetInt("OpenLevel", kFullestLevel);
  for (auto _ : state) {
    host.LoadScene("game");
    host.RunFrame(1.f / 60.f);  // the start steps: level read, grid, bubbles, index rebuild
    benchmark::DoNotOptimize(mainscript::Instance.get());
  }
  SetLogToStderr(true);
}
BENCHMARK(BM_GameSceneStartsALevel)->Unit(benchmark::kMillisecond);

void BM_GameSceneFrameAtRest(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(BenchHost());
  host.prefs().SetInt("OpenLevel", kFullestLevel);
  host.LoadScene("game");
  for (int i = 0; i < 180; ++i) host.RunFrame(1.f / 60.f);  // past the opening scroll
  for (auto _ : state) host.RunFrame(1.f / 60.f);
  SetLogToStderr(true);
}
BENCHMARK(BM_GameSceneFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
