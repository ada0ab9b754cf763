// The shooter on the shipped level with the most bubbles: a frame while the player drags the aim guide (a
// line query and 18 dots placed every frame), and a whole shot from the release until it rests in its cell
// (flight, contacts, the cell search over the grid's 781 cells and the hit wave).
#include <benchmark/benchmark.h>

#include <cmath>

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/headless/scripted_input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "runtime/host.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr int kFullestLevel = 5;
constexpr float kFrame = 1.f / 60.f;

runtime::HostOptions BenchHost() {
  runtime::HostOptions options;
  options.seed = 3;
  options.prefs = ":memory:";
  options.fakeClockStart = 0;
  options.drawEveryFrame = false;
  return options;
}

// The bubble waiting ready in the catapult, if any.
GameObject* Ready() {
  const mainscript* controller = mainscript::Instance.get();
  const Grid* slot =
      controller && controller->boxCatapult ? controller->boxCatapult->GetComponent<Grid>() : nullptr;
  GameObject* bubble = slot ? slot->Busy() : nullptr;
  const ball* record = bubble ? bubble->GetComponent<ball>() : nullptr;
  return record && record->newBall && !record->launched && !controller->newBall2 ? bubble : nullptr;
}

// Loads the level and plays until a bubble waits in the catapult.
bool StartPlaying(runtime::Host& host) {
  host.LoadScene("game");
  for (int i = 0; i < 600 && CurrentGameState() != GameState::PreTutorial; ++i) host.RunFrame(kFrame);
  if (GameObject* close = host.scene().Find("Canvas/PreTutorial/Close"))
    if (auto* button = close->GetComponent<Button>()) button->Click();
  for (int i = 0; i < 120 && !Ready(); ++i) host.RunFrame(kFrame);
  return Ready() != nullptr;
}

void BM_AimGuideFrameWhileDragging(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(BenchHost());
  host.prefs().SetInt("OpenLevel", kFullestLevel);
  if (!StartPlaying(host)) state.SkipWithError("no bubble came to the catapult");
  ScriptedInput hand(host.scene(), host.input());
  hand.PointerDown({0, 0});
  host.RunFrame(kFrame);
  int frame = 0;
  for (auto _ : state) {
    const float sweep = std::sin(static_cast<float>(frame++) * 0.05f);  // to both walls and back
    hand.PointerMove({3.5f * sweep, -1.f});
    host.RunFrame(kFrame);
  }
  SetLogToStderr(true);
}
BENCHMARK(BM_AimGuideFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_ShotFromReleaseToRest(benchmark::State& state) {
  SetLogToStderr(false);
  runtime::Host host(BenchHost());
  host.prefs().SetInt("OpenLevel", kFullestLevel);
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!StartPlaying(host)) state.SkipWithError("no bubble came to the catapult");
    GameObject* shot = Ready();
    ScriptedInput hand(host.scene(), host.input());
    hand.PointerDown({2.f, -1.f});  // a bank shot off the right wall
    host.RunFrame(kFrame);
    hand.PointerUp({2.f, -1.f});
    state.ResumeTiming();
    const ball* record = shot ? shot->GetComponent<ball>() : nullptr;
    for (int i = 0; i < 300 && record && (record->enabled() || record->findMesh); ++i, ++frames)
      host.RunFrame(kFrame);
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  SetLogToStderr(true);
}
BENCHMARK(BM_ShotFromReleaseToRest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
