// Engine foundation costs: object churn, tag lookups, sequences resumed by the frame loop, preference saves.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/prefs.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace qv {
namespace {

class Marker : public Component {};

// Waits a frame, forever: the cheapest sequence the frame loop has to resume.
class FrameWaiter : public Component {
 public:
  void Start() override { StartRoutine(WaitForever()); }

 private:
  Routine WaitForever() {
    while (true) co_await NextFrame();
  }
};

void BM_CreateAndRemoveObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  std::vector<GameObject*> made(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      made[static_cast<size_t>(i)] = &scene.CreateObject("ball");
      made[static_cast<size_t>(i)]->AddComponent<Marker>();
    }
    for (GameObject* o : made) scene.Destroy(*o);
    scene.EndOfFrameRemovals();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndRemoveObjects)->Arg(1000);

// Joins with append: GCC 12 at -O3 warns wrongly (-Wrestrict) on "literal" + std::to_string(...).
std::string Named(std::string_view prefix, int number) {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}

void FillTagged(Scene& scene, int count) {
  for (int i = 0; i < count - 1; ++i) scene.CreateObject(Named("ball ", i)).tag = Named("t", i % 10);
  scene.CreateObject("last").tag = "Player";  // the worst case for a lookup that stops at the first match
}

void BM_FindWithTagLastOf1000(benchmark::State& state) {
  Scene scene;
  FillTagged(scene, 1000);
  for (auto _ : state) benchmark::DoNotOptimize(scene.FindWithTag("Player"));
}
BENCHMARK(BM_FindWithTagLastOf1000);

void BM_FindAllWithTag100Of1000(benchmark::State& state) {
  Scene scene;
  FillTagged(scene, 1000);
  for (auto _ : state) benchmark::DoNotOptimize(scene.FindGameObjectsWithTag("t3"));
}
BENCHMARK(BM_FindAllWithTag100Of1000);

// One frame of 1/60 s over 1,000 objects, with and without a waiting sequence on each.
void RunFrames(benchmark::State& state, bool withSequences) {
  Scene scene;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = scene.CreateObject("spider");
    if (withSequences)
      o.AddComponent<FrameWaiter>();
    else
      o.AddComponent<Marker>();
  }
  FrameLoop loop(scene);
  loop.RunFrame(1.f / 60);  // starts run and the sequences begin waiting
  if (withSequences && scene.routines().count() != 1000) state.SkipWithError("the sequences did not start");
  for (auto _ : state) loop.RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
void BM_FrameResuming1000Sequences(benchmark::State& state) {
  RunFrames(state, true);
}
void BM_FrameOver1000ObjectsNoSequences(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_FrameResuming1000Sequences);
BENCHMARK(BM_FrameOver1000ObjectsNoSequences);

void FillPrefs(Prefs& prefs) {
  for (int i = 1; i <= 70; ++i) {
    char starsKey[32];
    std::snprintf(starsKey, sizeof starsKey, "Level.%03d.StarsCount", i);
    prefs.SetInt(starsKey, i % 4);
    prefs.SetInt(Named("Score", i), 1000 * i);
  }
  for (int i = 0; i < 30; ++i) prefs.SetFloat(Named("float ", i), i * 0.37f);
  for (int i = 0; i < 30; ++i) prefs.SetString(Named("text ", i), "12/23/2026 18:20:39 +0100");
}

// The full atomic save of ~200 keys: write, fsync, rename, fsync of the folder.
void BM_PrefsFileSave200Keys(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "quorvex-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    Prefs prefs(std::make_shared<FilePrefsBacking>(std::filesystem::path(folder) / "prefs.txt"));
    FillPrefs(prefs);
    for (auto _ : state) {
      prefs.SetInt("Gems", static_cast<int32_t>(state.iterations()));
      if (!prefs.Save()) state.SkipWithError("save failed");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsFileSave200Keys)->UseRealTime();

// The text form alone, without the disk.
void BM_PrefsSerialize200Keys(benchmark::State& state) {
  Prefs prefs;
  FillPrefs(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(SerializePrefs(prefs.values()));
}
BENCHMARK(BM_PrefsSerialize200Keys);

void BM_PrefsParse200Keys(benchmark::State& state) {
  Prefs prefs;
  FillPrefs(prefs);
  std::string text = SerializePrefs(prefs.values());
  for (auto _ : state) benchmark::DoNotOptimize(ParsePrefs(text));
}
BENCHMARK(BM_PrefsParse200Keys);

}  // namespace
}  // namespace qv
