/*
 * Measures the game in a real window, with a fresh process for each scenario. RunWindowBench
 * parses the options, checks for a display and has RunChild start this program again with one
 * scenario name. In that child RunWindowScenario opens the window, picks the scenario function and
 * prints one report to stdout, which is a pipe back to the parent. The scenario functions share
 * WindowSample: Start takes the baselines, Add takes in a loop pass, and Finish works out the
 * totals, so they must be called in that order.
 */
#include "app/bench_window.h"

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/bench_levels.h"
#include "app/bench_stats.h"
#include "app/help.h"
#include "app/play_options.h"
#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
#include "levels/level_data.h"
#include "platform/log.h"
#include "runtime/display_check.h"
#include "runtime/play_loop.h"

namespace qv::app {
namespace {

using Clock = std::chrono::steady_clock;

// Run by default, in this order. The floor comes first: what a loop that only wakes at the frame rate costs,
// the figure the still screens are held against in the same run.
constexpr const char* kScenarios[] = {"wake_floor", "first_screen", "map_still", "level_rest",
                                      "level_played"};
// Run only when asked for by name: ten minutes of play, for the memory at its start and end.
constexpr const char* kLongScenario = "long_play";
// Replaces the usual 20 seconds for the long scenario unless --seconds is given.
constexpr double kLongPlaySeconds = 600;
constexpr double kMinute = 60;

// Takes KiB and keeps one decimal: 100000 KiB is 97.656 MiB and gives 97.7.
double MiB(long kib) {
  return std::round(static_cast<double>(kib) / 1024.0 * 10) / 10;
}

// User plus kernel time of all the threads in the process, so a share worked out from it can
// exceed 100 % of one core.
double ProcessCpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds since this process started, from the kernel's own clock of it (so the program's loading counts).
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The program name stands in parentheses and may itself hold spaces or a closing parenthesis, so
  // the fields are counted from the last one.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::string field;
  // Skipping two characters passes the parenthesis and the space, so fields[0] is field 3 of the
  // line and fields[19] is field 22.
  for (char c : line.substr(close + 2)) {
    if (c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The start time is field 22 of the line, the 20th after the name.
  if (fields.size() < 20) return 0;
  // The kernel gives the start in clock ticks since boot: at 100 ticks a second, 12345 means
  // 123.45 s. The first number in /proc/uptime is also seconds since boot, so their difference is
  // the age of the process.
  const double started = std::stod(fields[19]) / static_cast<double>(sysconf(_SC_CLK_TCK));
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - started;
}

// What a scenario measures from its start: every frame's loop CPU and the gaps between frames.
class WindowSample {
 public:
  // The renderer's count of drawn frames runs from its creation, so its value here is kept and
  // subtracted in Finish. A null renderer is allowed and reports no drawn frames.
  void Start(const Renderer* renderer) {
    start_ = last_ = Clock::now();
    cpuStart_ = ProcessCpuSeconds();
    drawnStart_ = renderer ? renderer->stats().framesDrawn : 0;
    result.extra["rss_mib_start"] = MiB(runtime::CurrentResidentKiB());
  }
  void Add(const runtime::LoopPass& pass) {
    // A pass without a frame leaves last_ alone, so its time still counts towards the gap before
    // the next frame.
    if (!pass.ranFrame) return;
    const Clock::time_point now = Clock::now();
    // The first gap runs from Start. This is wall time between frames, waiting included, unlike
    // the frame work added below.
    slowest_ = std::max(slowest_, std::chrono::duration<double>(now - last_).count());
    last_ = now;
    result.frames.Add(pass.frameWork);
    // Only the first still pass sets this mark. Wall time and CPU are noted together, so the still
    // share covers the same span in both; later movement does not reset it.
    if (pass.stillWait && !stillFrom_) {
      stillFrom_ = now;
      stillCpuFrom_ = ProcessCpuSeconds();
    }
    // The key itself marks that the minute's figure was taken, so later frames leave it alone. A
    // run shorter than a minute has no such key.
    if (!result.extra.contains("rss_mib_after_1_min") && elapsed() >= kMinute)
      result.extra["rss_mib_after_1_min"] = MiB(runtime::CurrentResidentKiB());
  }
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  void Finish(const Renderer* renderer) {
    const double wall = elapsed();
    result.peakResidentKiB = runtime::PeakResidentKiB();
    result.extra["rss_mib_end"] = MiB(runtime::CurrentResidentKiB());
    if (renderer) {
      const Renderer::CacheBytes cached = renderer->cachedBytes();
      // The cache sizes are in bytes and MiB takes KiB, hence the division by 1024.
      result.extra["sprite_cache_mib_end"] = MiB(static_cast<long>(cached.sprites / 1024));
      result.extra["text_cache_mib_end"] = MiB(static_cast<long>(cached.texts / 1024));
    }
    result.extra["cpu_percent_of_a_core"] =
        std::round((ProcessCpuSeconds() - cpuStart_) / wall * 10000) / 100;
    // A screen that opens with an animation (a fade-in) and then stands still: what the still part costs.
    if (stillFrom_) {
      const double stillWall = std::chrono::duration<double>(Clock::now() - *stillFrom_).count();
      // The still span reaches to the end of the run, so what is left of the wall time is the part
      // before it: 20 s in all with 18.5 s still gives 1.5.
      result.extra["seconds_before_still"] = std::round((wall - stillWall) * 100) / 100;
      if (stillWall > 0)
        result.extra["still_cpu_percent_of_a_core"] =
            std::round((ProcessCpuSeconds() - stillCpuFrom_) / stillWall * 10000) / 100;
    }
    result.extra["frames_drawn"] = renderer ? renderer->stats().framesDrawn - drawnStart_ : 0;
    result.extra["frames_per_second"] =
        std::round(static_cast<double>(result.frames.count()) / wall * 10) / 10;
    // Seconds to ms with one decimal: 0.0167 s becomes 167 and then 16.7.
    result.extra["slowest_frame_ms"] = std::round(slowest_ * 1e4) / 10;
    result.extra["seconds"] = std::round(wall * 10) / 10;
  }
  BenchResult result;

 private:
  Clock::time_point start_, last_;
  double cpuStart_ = 0;
  uint64_t drawnStart_ = 0;
  double slowest_ = 0;
  std::optional<Clock::time_point> stillFrom_;  // the first pass that waited as a still screen does
  double stillCpuFrom_ = 0;
};

// A loop that only wakes at 60 Hz and does nothing else: the least a frame loop can cost on this machine.
void WakeFloor(double seconds, WindowSample& sample) {
  sample.result.description = "a loop that only wakes 60 times a second (the floor)";
  const Clock::duration period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  sample.Start(nullptr);
  runtime::LoopPass pass;
  // Add ignores passes that ran no frame, so this stand-alone loop marks its pass as one that did.
  pass.ranFrame = true;
  for (Clock::time_point next = Clock::now(); sample.elapsed() < seconds;) {
    // Deadlines advance by a fixed period from the first one, so a late wake-up does not push back
    // those that follow.
    next += period;
    std::this_thread::sleep_until(next);
    sample.Add(pass);
  }
  sample.Finish(nullptr);
}

// A scene opened and left alone: the first screen `play` opens, or the level map.
void StillScene(SDL_Window* window, const std::string& scene, double seconds, WindowSample& sample) {
  sample.result.description = "the \"" + scene + "\" scene left alone";
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.window = window;
  runtime::Host host(options);
  // Leaves the sample without frames, which RunWindowScenario reports as a failure.
  if (!host.renderer()) return;
  runtime::PlayLoop loop(window, host);
  host.LoadScene(scene);
  // Runs the loop until something has been drawn, before the sample starts, so loading the scene
  // is kept out of the frame and CPU figures.
  while (host.renderer()->stats().framesDrawn == 0)
    if (loop.Pass().quit) return;
  // Read right after the first drawn frame and before sampling; the map scene has no such figure.
  if (scene == PlayOptions{}.scene)
    sample.result.extra["first_screen_s"] = std::round(SecondsSinceProcessStart() * 100) / 100;
  sample.Start(host.renderer());
  while (sample.elapsed() < seconds) {
    runtime::LoopPass pass = loop.Pass();
    if (pass.quit) break;
    sample.Add(pass);
  }
  sample.Finish(host.renderer());
}

// The script of the played level: these angles in turn, whatever the field holds.
constexpr float kScriptAngles[] = {62, 118, 90, 45, 135, 75, 105, 55, 125, 84};

// False means that no shot was made. That can also happen because the level has ended, so the
// caller checks for this before treating it as an error.
bool PlayScriptedShot(bot::GameDriver& driver, int shot) {
  if (!driver.WaitUntilReady()) return false;
  const bot::FieldSnapshot snapshot = bot::TakeSnapshot(driver.scene());
  // The angles repeat after ten shots: shot 12 takes index 2, which is 90.
  const float angle = kScriptAngles[shot % static_cast<int>(std::size(kScriptAngles))];
  return driver.Shoot(bot::ReleasePointFor(snapshot, angle)).has_value();
}

void Level(SDL_Window* window, double seconds, bool played, WindowSample& sample) {
  sample.result.description = played ? "the full 70-row level played by a script of shots"
                                     : "the full 70-row level waiting for its first shot";
  // Declared before the driver, so the folder is removed only after the driver is gone.
  LevelFolder levels;
  bot::DriverOptions options = DriverFor(levels, true);
  options.window = window;
  bot::GameDriver driver(options);
  if (!driver.host().renderer()) return;
  runtime::PlayLoop loop(window, driver.host());
  bool measuring = false, quit = false;
  // Routes the driver's frames through the window's loop. A quit seen in any pass is kept, because
  // the driver may run several passes before the loops below look at it. Passes made during the
  // first StartLevel are not sampled, since measuring is still false.
  driver.SetFrameRunner([&](float frameTime) {
    const runtime::LoopPass pass = loop.Pass(frameTime);
    quit = quit || pass.quit;
    if (measuring) sample.Add(pass);
  });
  int shots = 0, starts = 0;
  // The sample has no start time until measuring is set, so its elapsed time is not asked for
  // before then.
  while (!quit && (!measuring || sample.elapsed() < seconds)) {
    if (!driver.StartLevel(kFullLevel)) {
      sample.result.extra["stopped"] = driver.error();
      break;
    }
    // Only the first start sets the build time and opens the sample. When a level ends, the outer
    // loop starts it again within the same sample, so rebuilding counts towards the measured run.
    if (starts++ == 0) {
      sample.result.buildSeconds = driver.buildSeconds();
      sample.Start(driver.host().renderer());
      measuring = true;
    }
    while (!quit && sample.elapsed() < seconds && driver.End() == bot::LevelEnd::Running) {
      if (!played) {
        driver.Frame();
      } else if (PlayScriptedShot(driver, shots)) {
        // The count runs on across restarts, so a new round goes on from the next angle of the
        // script.
        ++shots;
      } else if (driver.End() == bot::LevelEnd::Running) {
        // A shot that failed while the level still runs would fail again and again, so the run
        // stops with the driver's error. If the level has ended, the outer loop restarts it
        // instead.
        sample.result.extra["stopped"] = driver.error();
        quit = true;
      }
    }
  }
  if (played) sample.result.extra["shots"] = shots;
  sample.Finish(driver.host().renderer());
}

bool KnownScenario(const std::string& name) {
  for (const char* known : kScenarios)
    if (name == known) return true;
  return name == kLongScenario;
}

int Usage(const std::string& problem) {
  std::fprintf(
      stderr,
      "quorvex bench: %s\nusage: quorvex bench --window [--json] [--seconds S] [--only NAME]\n"
      "  (NAME: wake_floor, first_screen, map_still, level_rest, level_played, or long_play (10 min,\n"
      "  run only by name); under xvfb-run where there is no display)\n%s",
      problem.c_str(), HelpHint("bench").c_str());
  // Wrong options give exit code 2; a missing display or a failed scenario gives 1.
  return 2;
}

struct WindowOptions {
  bool json = false;
  double seconds = 20;
  // Tells a given length from the default, so that long_play can use its own and RunChild passes
  // on just what was asked for.
  bool secondsGiven = false;
  std::string only;  // a scenario's name (the children get theirs here)
};

// Returns the message for Usage, or nothing when all the words were understood. An option that
// lacks its value, such as a final --seconds, is reported as unknown.
std::optional<std::string> ParseWindowOptions(const Args& args, WindowOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--window") continue;
    if (a == "--json") {
      o.json = true;
    } else if (a == "--seconds" && i + 1 < args.size()) {
      char* end = nullptr;
      o.seconds = std::strtod(args[++i].c_str(), &end);
      // Text after the number, as in "5s", leaves end on a character and is refused. The negated
      // range test also refuses NaN, for which both comparisons are false.
      if (*end || !(o.seconds > 0 && o.seconds <= 3600)) return "--seconds needs a number of seconds";
      o.secondsGiven = true;
    } else if ((a == "--only" || a == "--window-scenario") && i + 1 < args.size()) {
      o.only = args[++i];
      if (!KnownScenario(o.only))
        return "--only takes wake_floor, first_screen, map_still, level_rest, level_played or long_play";
    } else {
      return "unknown option \"" + a + "\"";
    }
  }
  return std::nullopt;
}

// Runs this program again on one scenario and returns what it printed; nothing when it could not run.
std::optional<std::string> RunChild(const std::string& scenario, const WindowOptions& o) {
  std::vector<std::string> words = {"quorvex", "bench", "--window-scenario", scenario};
  if (o.secondsGiven) words.insert(words.end(), {"--seconds", std::to_string(o.seconds)});
  if (o.json) words.push_back("--json");
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so words must not change from here until execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // The child's stdout becomes the pipe. Both original descriptors are then closed, which leaves
    // stdout as its one write end.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // Starts the very program that is running, whatever the working directory or search path.
    execv("/proc/self/exe", argv.data());
    // Reached only if execv fails. _exit leaves the output buffers copied from the parent
    // unflushed, and the code 127 makes ReadChildOutput return nothing.
    _exit(127);
  }
  // With the parent's write end open, the read would never see the end of the child's output.
  close(out[1]);
  return ReadChildOutput(out[0], child);
}

}  // namespace

int RunWindowScenario(const Args& args) {
  WindowOptions o;
  if (auto error = ParseWindowOptions(args, o)) return Usage(*error);
  SetLogToStderr(false);
  std::string error;
  SDL_Window* window = runtime::OpenGameWindow(error);
  if (!window) {
    std::fprintf(stderr, "quorvex bench --window: no display (%s); run it under xvfb-run\n", error.c_str());
    return 1;
  }
  WindowSample sample;
  sample.result.name = o.only;
  if (o.only == "wake_floor")
    WakeFloor(o.seconds, sample);
  else if (o.only == "first_screen")
    StillScene(window, PlayOptions{}.scene, o.seconds, sample);
  else if (o.only == "map_still")
    StillScene(window, "map", o.seconds, sample);
  else if (o.only == kLongScenario)
    Level(window, o.secondsGiven ? o.seconds : kLongPlaySeconds, true, sample);
  else
    Level(window, o.seconds, o.only == "level_played", sample);
  LevelData::Reset();
  runtime::CloseGameWindow(window);
  // A scenario that could not run leaves no frames; the exit code 1 makes the parent drop its
  // output.
  if (sample.result.frames.count() == 0) {
    std::fprintf(stderr, "quorvex bench --window: %s ran no frames\n", o.only.c_str());
    return 1;
  }
  if (o.json)
    std::printf("%s\n", ToJson(sample.result).dump().c_str());
  else
    std::printf("%s\n", ToText(sample.result).c_str());
  return 0;
}

int RunWindowBench(const Args& args) {
  WindowOptions o;
  if (auto error = ParseWindowOptions(args, o)) return Usage(*error);
  // Checked once here, before any child is started.
  if (auto reason = runtime::MissingDisplayReason()) {
    std::fprintf(stderr, "quorvex bench --window: no display (%s); run it under xvfb-run\n", reason->c_str());
    return 1;
  }
  nlohmann::json all = nlohmann::json::array();
  std::vector<std::string> scenarios(std::begin(kScenarios), std::end(kScenarios));
  // long_play is not in the default list, so the name filter below would never find it there.
  if (o.only == kLongScenario) scenarios = {kLongScenario};
  for (const std::string& scenario : scenarios) {
    if (!o.only.empty() && o.only != scenario) continue;
    std::optional<std::string> out = RunChild(scenario, o);
    // The first failure ends the whole run. Text reports printed before it stay, but in JSON mode
    // the array is printed at the end and so is lost.
    if (!out) {
      std::fprintf(stderr, "quorvex bench --window: the %s scenario failed\n", scenario.c_str());
      return 1;
    }
    if (o.json)
      all.push_back(nlohmann::json::parse(*out, nullptr, false));
    else
      std::printf("%s", out->c_str());
    // Shows a finished report before the next scenario starts, even when stdout is a file or a
    // pipe.
    std::fflush(stdout);
  }
  if (o.json) std::printf("%s\n", all.dump(2).c_str());
  return 0;
}

}  // namespace qv::app
