// `quorvex bench [--json] [--seconds S] [--only NAME]`: headless scenarios at a fixed frame time of 1/60 s,
// each reporting the frames simulated, the game's CPU time per frame (p50, p99, max, and as a share of a 16.7
// ms frame), frames per CPU second, the level build time and the peak resident memory:
//   bot_full_level   the bot playing a full 70-row level for 60 s of game time (restarting it if it ends);
//   big_drop         a level whose red frame, once popped, drops 603 bubbles into the pots, played until that
//                    drop has settled;
//   render_full      the offscreen software renderer drawing the full 70-row level at 540 x 960, every frame;
//   map_drag         a finger dragging and flinging the level map of 400 levels (bench_map.cpp).
// The levels are made here, not read from data/Levels, so the figures do not move when the pack is retuned.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/bench_levels.h"
#include "app/bench_map.h"
#include "app/bench_stats.h"
#include "app/bench_window.h"
#include "app/commands.h"
#include "app/help.h"
#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "platform/log.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameTime = kBenchFrameTime;

// One shot of the look-ahead bot; false (with the reason in `stop`) when no shot could be played.
bool BotShot(bot::GameDriver& driver, FrameCpuTimes& aimTimes, runtime::TurnCounters& turn,
             std::string& stop) {
  if (!driver.WaitUntilReady()) {
    stop = "no bubble was ready to shoot within 30 s (state " + driver.GameStateName() + ")";
    return false;
  }
  const double start = runtime::ThreadCpuSeconds();
  bot::FieldSnapshot snapshot = bot::TakeSnapshot(driver.scene());
  bot::AimChoice choice = bot::ChooseAim(snapshot);
  aimTimes.Add(runtime::ThreadCpuSeconds() - start);
  if (choice.swap && driver.Swap()) snapshot = bot::TakeSnapshot(driver.scene());
  const int before = static_cast<int>(snapshot.bubbles.size());
  const bool settled = driver.Shoot(bot::ReleasePointFor(snapshot, choice.angle)).has_value();
  // Bubbles that left the field in the turn (the shot itself joins it unless it pops).
  turn.fell = before + 1 - static_cast<int>(bot::TakeSnapshot(driver.scene()).bubbles.size());
  // A shot that wins the level runs on into the win sequence; only a level still in play has a stuck turn.
  if (!settled && driver.End() == bot::LevelEnd::Running) {
    stop = driver.error();
    return false;
  }
  return settled;
}

void AddAimTimes(BenchResult& r, const FrameCpuTimes& aim) {
  if (aim.count() == 0) return;
  r.extra["aim_ms_p50"] = std::round(aim.Percentile(50) * 1e5) / 100;
  r.extra["aim_ms_max"] = std::round(aim.max() * 1e5) / 100;
}

BenchResult BotFullLevel(const LevelFolder& levels, double gameSeconds) {
  BenchResult r;
  r.name = "bot_full_level";
  r.description = "the bot playing a full 70-row level (770 bubbles) for " +
                  std::to_string(int(gameSeconds)) + " s of game time";
  bot::GameDriver driver(DriverFor(levels, false));
  driver.SetFrameObserver([&](double s) { r.frames.Add(s); });
  FrameCpuTimes aim;
  int shots = 0, starts = 0;
  std::string stop;
  while (r.frames.count() * kFrameTime < gameSeconds && stop.empty()) {
    if (!driver.StartLevel(kFullLevel)) {
      stop = driver.error();
      break;
    }
    if (starts++ == 0) r.buildSeconds = driver.buildSeconds();
    runtime::TurnCounters turn;
    while (driver.End() == bot::LevelEnd::Running && r.frames.count() * kFrameTime < gameSeconds)
      if (BotShot(driver, aim, turn, stop))
        ++shots;
      else
        break;
  }
  r.peakResidentKiB = runtime::PeakResidentKiB();
  r.extra["shots"] = shots;
  r.extra["level_starts"] = starts;
  AddAimTimes(r, aim);
  if (!stop.empty()) r.extra["stopped"] = stop;
  return r;
}

BenchResult BigDrop(const LevelFolder& levels) {
  BenchResult r;
  r.name = "big_drop";
  r.description = "a shot into the red frame that holds 603 bubbles, played until they have fallen";
  bot::GameDriver driver(DriverFor(levels, false));
  FrameCpuTimes aim;
  std::string stop;
  if (!driver.StartLevel(kDropLevel)) stop = driver.error();
  r.buildSeconds = driver.buildSeconds();
  driver.SetFrameObserver([&](double s) { r.frames.Add(s); });
  int shots = 0, dropped = 0;
  runtime::TurnCounters turn;
  while (stop.empty() && dropped < 300 && shots < 30 && driver.End() == bot::LevelEnd::Running) {
    const bool settled = BotShot(driver, aim, turn, stop);
    ++shots;
    dropped = std::max(dropped, turn.fell);
    if (!settled) break;
  }
  if (driver.End() == bot::LevelEnd::Won) r.extra["won"] = true;
  r.peakResidentKiB = runtime::PeakResidentKiB();
  r.extra["shots"] = shots;
  r.extra["most_gone_in_a_turn"] = dropped;
  AddAimTimes(r, aim);
  if (!stop.empty()) r.extra["stopped"] = stop;
  return r;
}

BenchResult RenderFull(const LevelFolder& levels) {
  BenchResult r;
  r.name = "render_full";
  r.description =
      "the software renderer drawing the full 70-row level at 540 x 960 whole, every frame for 10 s, with "
      "the "
      "window's exact-size sprites";
  bot::GameDriver driver(DriverFor(levels, true));
  if (Renderer* renderer = driver.host().renderer()) renderer->SetExactSizeSprites(true);
  std::string stop;
  if (!driver.StartLevel(kFullLevel)) stop = driver.error();
  r.buildSeconds = driver.buildSeconds();
  driver.SetFrameObserver([&](double s) { r.frames.Add(s); });
  for (int i = 0; i < 600; ++i) driver.Frame();
  if (!driver.host().renderer()) stop = "no offscreen renderer could be made";
  r.peakResidentKiB = runtime::PeakResidentKiB();
  r.extra["bubbles"] = bot::TakeSnapshot(driver.scene()).bubbles.size();
  if (!stop.empty()) r.extra["stopped"] = stop;
  return r;
}

// Runs one scenario in a child process forked before any scenario ran, so that its peak resident memory is
// its own and not the high-water mark an earlier scenario left; returns what the child wrote (the result as
// JSON). Runs it here instead when no child can be made.
nlohmann::json RunApart(const std::function<BenchResult()>& scenario) {
  int out[2];
  if (pipe(out) != 0) return ToJson(scenario());
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return ToJson(scenario());
  }
  if (child == 0) {
    close(out[0]);
    const std::string text = ToJson(scenario()).dump();
    bool written = true;
    for (size_t at = 0; at < text.size() && written;) {
      const ssize_t n = write(out[1], text.data() + at, text.size() - at);
      written = n > 0;
      at += n > 0 ? static_cast<size_t>(n) : 0;
    }
    _exit(written ? 0 : 1);  // no destructors: the parent owns the level folder
  }
  close(out[1]);
  const std::optional<std::string> text = ReadChildOutput(out[0], child);
  nlohmann::json result = text ? nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false) : nullptr;
  if (!result.is_object())
    return {{"name", "?"}, {"stopped", "the scenario's process ended without a result"}};
  return result;
}

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "quorvex bench: %s\nusage: quorvex bench [--window] [--json] [--seconds S] [--only NAME]\n%s",
               problem.c_str(), HelpHint("bench").c_str());
  return 2;
}

}  // namespace

int RunBench(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--window") return RunWindowBench(args);
    if (a == "--window-scenario") return RunWindowScenario(args);
  }
  bool json = false;
  double seconds = 60;
  std::string only;  // one scenario by name, for profiling; empty runs all
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--seconds" && i + 1 < args.size()) {
      char* end = nullptr;
      seconds = std::strtod(args[++i].c_str(), &end);
      if (*end || !(seconds > 0 && seconds <= 3600)) return Usage("--seconds needs a number of game seconds");
    } else if (args[i] == "--only" && i + 1 < args.size()) {
      only = args[++i];
      if (only != "bot_full_level" && only != "big_drop" && only != "render_full" && only != "map_drag")
        return Usage("--only takes bot_full_level, big_drop, render_full or map_drag");
    } else {
      return Usage("unknown option \"" + args[i] + "\"");
    }
  }
  SetLogToStderr(false);
  LevelFolder levels;
  nlohmann::json results = nlohmann::json::array();
  auto run = [&](const char* name, const std::function<BenchResult()>& scenario) {
    if (only.empty() || only == name) results.push_back(RunApart(scenario));
  };
  run("bot_full_level", [&] { return BotFullLevel(levels, seconds); });
  run("big_drop", [&] { return BigDrop(levels); });
  run("render_full", [&] { return RenderFull(levels); });
  run("map_drag", [] { return MapDrag(); });
  if (json) {
    std::printf("%s\n", results.dump(2).c_str());
  } else {
    for (const nlohmann::json& r : results) std::printf("%s\n", JsonToText(r).c_str());
  }
  return 0;
}

}  // namespace qv::app
