// The matching rules on a full field of 770 bubbles, timed per frame from the turn to rest: groups of 110
// and of 440 popping (the group search, then one pop a frame), and a pop that cuts 748 bubbles off (the
// floating check walks one start point a frame and drops the whole cluster at once); and the same field at
// rest, the engine's own share of every frame. Counters: the frame time percentiles in microseconds, what the
// turn did, and its frame count.
#include <benchmark/benchmark.h>

#include "app/matching_scenarios.h"
#include "platform/log.h"

namespace qv {
namespace {

void RunScenario(benchmark::State& state, app::MatchingScenario scenario) {
  SetLogToStderr(false);
  app::FrameTimes last;
  for (auto _ : state) {
    last = app::RunMatchingScenario(scenario);
    benchmark::DoNotOptimize(last.points);
  }
  SetLogToStderr(true);
  state.counters["frame_p50_us"] = last.Percentile(50);
  state.counters["frame_p99_us"] = last.Percentile(99);
  state.counters["frame_max_us"] = last.Max();
  state.counters["frames"] = static_cast<double>(last.micros.size());
  state.counters["removed"] = last.removed;
  state.counters["left"] = last.left;
  state.counters["points"] = static_cast<double>(last.points);
  state.counters["settled"] = last.settled ? 1 : 0;
}

void BM_MatchingFullFieldAtRest(benchmark::State& state) {
  RunScenario(state, app::MatchingScenario::AtRest);
}
BENCHMARK(BM_MatchingFullFieldAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchingLargeGroup(benchmark::State& state) {
  RunScenario(state, app::MatchingScenario::LargeGroup);
}
BENCHMARK(BM_MatchingLargeGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchingHugeGroup(benchmark::State& state) {
  RunScenario(state, app::MatchingScenario::HugeGroup);
}
BENCHMARK(BM_MatchingHugeGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchingCutOffField(benchmark::State& state) {
  RunScenario(state, app::MatchingScenario::CutOffField);
}
BENCHMARK(BM_MatchingCutOffField)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv
