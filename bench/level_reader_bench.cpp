// How long reading a level text takes: once per game scene for the full reader, once per level click on the
// map for the mode lookup, and once per file for `levels check`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/level_data.h"
#include "levels/level_lint.h"
#include "levels/level_reader.h"
#include "platform/log.h"

namespace {

std::string ShippedLevel(int number) {
  std::ifstream in(
      std::filesystem::path(QV_SOURCE_DIR) / "data" / "Levels" / (std::to_string(number) + ".txt"),
      std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ProcessGameDataFromString(benchmark::State& state) {
  const std::string text = ShippedLevel(5);
  qv::Random random(1);
  for (auto _ : state) {
    qv::LevelReadContext context;
    benchmark::DoNotOptimize(qv::ProcessGameDataFromString(text, context, random));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProcessGameDataFromString);

void BM_ModeOnlyReading(benchmark::State& state) {
  const std::string text = ShippedLevel(5);
  for (auto _ : state) benchmark::DoNotOptimize(qv::LevelData::ProcesDataFromString(text));
}
BENCHMARK(BM_ModeOnlyReading);

void BM_CheckLevelText(benchmark::State& state) {
  const std::string text = ShippedLevel(4);
  for (auto _ : state) benchmark::DoNotOptimize(qv::CheckLevelText(text));
}
BENCHMARK(BM_CheckLevelText);

}  // namespace
