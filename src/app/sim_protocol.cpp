/*
 * Runs the headless game from lines of text. Execute splits a line into words, Dispatch finds the
 * command in a table and calls its handler, and the handler's JSON object becomes the one-line
 * answer. Handlers act on the shared host_ by feeding input and stepping frames of the fixed
 * length frameTime_, so game time moves only when a command runs frames. Waiting commands go
 * through RunUntil, which bounds them by a number of frames. An answer with an "error" key does
 * not stop the run but makes its exit status 1.
 */
#include "app/sim_protocol.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <ostream>
#include <variant>

#include "app/sim_limits.h"
#include "app/sim_map.h"
#include "app/sim_ui.h"
#include "flow/GameState.h"
#include "platform/headless/scripted_input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/answer_format.h"
#include "runtime/sim_probe.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

// Applied twice by `shoot`, once to the wait for a bubble and once to the wait for the turn to
// settle, so one command may run about 60 s of frames.
constexpr double kShotTimeout = 30;
constexpr double kLaunchWait = 0.1;
constexpr double kSimClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC: every run starts at the same moment
constexpr double kDefaultUntil = 30;
// Also sets the longest time that `seconds` and `until` accept: at 60 fps it comes to about
// 166,667 s, at 1000 fps to 10,000 s.
constexpr long long kMaxFramesPerCommand = 10'000'000;
// A script's points are the same places on the screen in every scene: on the map, whose camera scrolls with
// a drag, a point read through the moving camera would run away under a held finger.
constexpr ScriptedInput::Points kScriptPoints = ScriptedInput::Points::ScreenFixed;

Json Ok() {
  return {{"ok", true}};
}
Json Error(std::string message) {
  return {{"error", std::move(message)}};
}

// Succeeds only if the number fills the whole text, so "5s", "+5" and an empty word are refused,
// as is a value that overflows long long.
bool ParseInteger(std::string_view text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan"; the finite test keeps them out of times and coordinates,
// where they would upset the range comparisons.
bool ParseNumber(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.append(1, '"').append(s).append(1, '"');
  return out;
}

std::string Lower(std::string s) {
  // The character goes through unsigned char because tolower is undefined for negative values,
  // which bytes beyond ASCII have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<Key> KeyByName(const std::string& name) {
  std::string n = Lower(name);
  if (n == "escape" || n == "back") return Key::Escape;
  if (n == "w") return Key::W;
  if (n == "l") return Key::L;
  if (n == "d") return Key::D;
  if (n == "m") return Key::M;
  if (n == "f12") return Key::F12;
  if (n == "left") return Key::Left;
  if (n == "right") return Key::Right;
  if (n == "up") return Key::Up;
  if (n == "down") return Key::Down;
  if (n == "space" || n == "enter" || n == "confirm") return Key::Confirm;
  if (n == "tab" || n == "swap") return Key::Swap;
  return std::nullopt;
}

// The names `until` can wait for: every game state, and "none" (no level is running).
bool IsGameStateName(std::string_view name) {
  if (name == "none") return true;
  // Walks the enum upward from 0 until GameStateName answers "?", so new states are picked up
  // without a list here. This needs the named values to be contiguous: names after a gap would not
  // be found.
  for (int32_t value = 0;; ++value) {
    std::string_view known = GameStateName(static_cast<GameState>(value));
    if (known == "?") return false;
    if (known == name) return true;
  }
}

// Reads a world point from two words.
std::optional<Vec2> PointFrom(const std::vector<std::string>& w, size_t at) {
  double x, y;
  // The count must match exactly, so the point has to be the last thing on the line: `tap 1 2 3`
  // is refused. Testing it first also keeps both indexes in range.
  if (w.size() != at + 2 || !ParseNumber(w[at], x) || !ParseNumber(w[at + 1], y)) return std::nullopt;
  return Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// Fields are written as the words are read, so after an error the earlier options are already set.
// A repeated option overwrites its earlier value.
std::optional<std::string> ParseSimOptions(const Args& args, SimOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop's own increment then moves on to the next option. The
    // index stays put when no word is left.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const std::string* v = nullptr;
    long long n = 0;
    if (a == "--data" || a == "--levels" || a == "--prefs" || a == "--seed" || a == "--fps" ||
        a == "--size" || a == "--lang") {
      v = value();
      if (!v) return a + " needs a value";
    } else {
      return "unknown option " + Quoted(a);
    }
    // From here on v is not null: an unknown name and a missing value have both returned.
    if (a == "--data") o.dataDir = *v;
    if (a == "--levels") o.levelsDir = *v;
    if (a == "--prefs") o.prefs = *v;
    if (a == "--lang") o.language = *v == "system" ? "" : *v;
    if (a == "--seed") {
      if (!ParseInteger(*v, n) || n < 0) return "--seed wants a whole number 0 or more, not " + Quoted(*v);
      o.seed = static_cast<uint64_t>(n);
    }
    if (a == "--fps") {
      if (!ParseInteger(*v, n) || n < 1 || n > 1000)
        return "--fps wants a whole number 1..1000, not " + Quoted(*v);
      o.fps = static_cast<int>(n);
    }
    if (a == "--size") {
      // Splits at the first x: "540x960" gives 540 and 960. "1x2x3" leaves "2x3" for the second
      // half, which ParseInteger refuses.
      size_t x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInteger(std::string_view(*v).substr(0, x), w) ||
          !ParseInteger(std::string_view(*v).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
        return "--size wants WxH with each side 16..8192, not " + Quoted(*v);
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    }
  }
  return std::nullopt;
}

// No value means a malformed quoted word, while an empty list means a blank or comment line;
// Execute answers the first with an error and the second with nothing.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    // Reached only at the start of a word, so `tap 1 2 # left` ends after the 2, while the # in
    // `a#b` stays part of the word.
    if (line[i] == '#') break;
    if (line[i] == '"') {
      // A backslash skips the character after it, so an escaped quote does not close the word.
      // That skip may step past the end of the line, which the >= test below counts as unclosed.
      size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      if (end >= line.size()) return std::nullopt;
      Json parsed = Json::parse(line.substr(i, end + 1 - i), nullptr, false);
      if (!parsed.is_string()) return std::nullopt;
      words.push_back(parsed.get<std::string>());
      // No blank is required after the closing quote: `"a"b` gives two words, a and b.
      i = end + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !blank(line[end])) ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The rate is raised to at least 1 before the division, so options filled in without
// ParseSimOptions cannot make the frame time infinite or negative.
SimSession::SimSession(const SimOptions& options, std::function<void(Scene&)> registerScenes)
    : options_(options),
      frameTime_(1.f / static_cast<float>(std::max(options.fps, 1))),
      registerScenes_(std::move(registerScenes)) {
  // Comes before the host is built, so that its start-up lines already stay off stderr; the
  // destructor turns them on again.
  SetLogToStderr(false);
  // An in-memory store outlives a restart of the host, as a device's store does.
  if (options.prefs.empty() || options.prefs == ":memory:")
    memoryPrefs_ = std::make_shared<MemoryPrefsBacking>();
  StartHost(kSimClockStart);
}

// Builds a host from the stored options, both at the start and for `restart`. A restarted game
// therefore gets the same seed, folders and size, and only the wall clock is handed on by the
// caller.
void SimSession::StartHost(double wallClock) {
  runtime::HostOptions host;
  host.seed = options_.seed;
  host.dataDir = options_.dataDir;
  host.levelsDir = options_.levelsDir;
  host.prefs = memoryPrefs_ ? ":memory:" : options_.prefs;
  host.prefsBacking = memoryPrefs_;
  host.fakeClockStart = wallClock;
  host.development = true;  // the development keys W, L, D and M work in the sim
  host.width = options_.width;
  host.height = options_.height;
  host.drawEveryFrame = false;  // drawn only for a screenshot: headless frames stay fast
  host.language = options_.language;
  // The assignment would build the new host while an old one still lives, so `restart` destroys
  // the old one first. Its registered scenes went with it, which is why they are registered again
  // below.
  host_ = std::make_unique<runtime::Host>(host);
  if (registerScenes_) registerScenes_(host_->scene());
}

// The host goes first, so that whatever it logs while shutting down is still kept off stderr.
SimSession::~SimSession() {
  host_.reset();
  SetLogToStderr(true);
}

int SimSession::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // quit_ is tested before the read, so the line after `quit` stays in the stream.
  while (!quit_ && std::getline(in, line)) {
    // Flushed after every answer, because a program driving the sim through a pipe may wait for it
    // before sending its next line.
    if (auto answer = Execute(line)) out << *answer << '\n' << std::flush;
  }
  return anyFailed_ ? 1 : 0;
}

std::optional<std::string> SimSession::Execute(std::string_view line) {
  auto words = SplitCommandLine(line);
  Json answer;
  if (!words) {
    answer = Error("a quoted word is not closed or not a valid JSON string");
  } else if (words->empty()) {
    return std::nullopt;
  } else {
    answer = Dispatch(*words);
  }
  // Remembered for the whole run: later successes do not clear it, so a script can check the exit
  // status alone.
  if (answer.contains("error")) anyFailed_ = true;
  return runtime::FormatAnswer(answer);
}

// The one list behind both dispatch and `help`, built on first use and answered in this order.
// Rows ending in false have extra words refused by Dispatch; the other handlers check their own
// words and answer with a usage line. Adding a command takes a row here and a member function of
// the same signature.
const std::vector<SimSession::Command>& SimSession::Commands() {
  static const std::vector<Command> commands = {
      {"help", "help", "the list of commands: {\"commands\":[{\"usage\",\"does\"}, ...]}",
       &SimSession::HelpCommand, false},
      {"scene", "scene NAME", "loads the scene NAME and runs one frame", &SimSession::SceneCommand},
      {"frames", "frames N", "runs N frames", &SimSession::FramesCommand},
      {"seconds", "seconds S", "runs frames until S more seconds of game time have passed",
       &SimSession::SecondsCommand},
      {"until", "until STATE [MAX_S]",
       "runs frames until the game state is STATE (at most MAX_S seconds, 30 by default); answers the state",
       &SimSession::UntilCommand},
      {"pointer", "pointer down|move|up X Y",
       "moves the pointer to the world point X Y, pressing or releasing it", &SimSession::PointerCommand},
      {"tap", "tap X Y", "presses at the world point X Y, runs a frame, releases there and runs a frame",
       &SimSession::TapCommand},
      {"shoot", "shoot X Y",
       "waits for a bubble in the launcher, releases towards X Y and runs until the turn has settled; "
       "answers "
       "the state with \"turn\"",
       &SimSession::ShootCommand},
      {"click", "click NAME", "clicks the active, interactable button NAME (a name, a path or a path's tail)",
       &SimSession::ClickCommand},
      {"text", "text NAME", "answers {\"text\"}: the text of the active UI label NAME (named as for click)",
       &SimSession::TextCommand},
      {"clock", "clock set EPOCH | clock advance S",
       "sets or moves on the wall clock (seconds since 1970); game time is not touched",
       &SimSession::ClockCommand},
      {"app", "app pause|resume | app focus on|off",
       "tells the game the application was paused, resumed, or gained or lost focus; runs one frame",
       &SimSession::AppCommand},
      {"restart", "restart",
       "ends the run as a closed window does (every disable step, the store flushed) and starts a new one on "
       "the "
       "same preference file and data, with no scene loaded and the wall clock going on",
       &SimSession::RestartCommand, false},
      {"ad", "ad finish | ad fail",
       "the ad on show runs to its end (a rewarded video pays) / the ads service cannot show ads for now; "
       "runs "
       "one frame",
       &SimSession::AdCommand},
      {"replay", "replay FILE | replay save FILE | replay again",
       "plays a replay file to its end / saves the last level played as one / plays that level again; "
       "answers "
       "the state with \"replay\"",
       &SimSession::ReplayCommand},
      {"key", "key escape|W|L|D|M|F12|left|right|up|down|space|enter|tab down|up",
       "presses or releases a key and runs a frame", &SimSession::KeyCommand},
      {"pref", "pref get KEY | pref set KEY int|float|string VALUE | pref save",
       "reads, writes or saves the preference store", &SimSession::PrefCommand},
      {"screenshot", "screenshot FILE", "draws the screen and writes it as a PNG file",
       &SimSession::ScreenshotCommand},
      {"state", "state", "answers the state object", &SimSession::StateCommand, false},
      {"sounds", "sounds", "the clips played since the last `sounds`", &SimSession::SoundsCommand, false},
      {"log", "log", "the log lines written since the last `log`", &SimSession::LogCommand, false},
      {"quit", "quit", "ends the run; the lines after it are not read", &SimSession::QuitCommand, false},
  };
  return commands;
}

// Needs at least one word, which Execute ensures by leaving on an empty list. Names are matched
// exactly, so `Tap` is unknown although key names ignore case.
SimSession::Json SimSession::Dispatch(const Words& w) {
  for (const Command& command : Commands()) {
    if (w[0] != command.name) continue;
    if (!command.takesArguments && w.size() > 1) return Error(w[0] + " takes no arguments");
    return (this->*command.run)(w);
  }
  return Error("unknown command " + Quoted(w[0]) + " (`help` lists the commands)");
}

SimSession::Json SimSession::HelpCommand(const Words&) {
  Json commands = Json::array();
  for (const Command& command : Commands())
    commands.push_back({{"usage", command.usage}, {"does", command.does}});
  return {{"commands", std::move(commands)}};
}

SimSession::Json SimSession::StateCommand(const Words&) {
  return StateObject();
}

SimSession::Json SimSession::QuitCommand(const Words&) {
  quit_ = true;
  return Ok();
}

void SimSession::RunFrames(long long count) {
  for (long long i = 0; i < count; ++i) host_->RunFrame(frameTime_);
}

// Answers whether the condition came true. It is tested before each frame and once after the last,
// so a condition that already holds costs no frame. The small subtraction absorbs float rounding:
// 0.1 s at 50 fps divides to about 5.0000001 and stays 5 frames instead of becoming 6.
bool SimSession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // Counted in frames, not game time, so a paused game (time scale 0) cannot hold the run forever; and never
  // more frames than one command may run, whatever the caller asks.
  double frames = std::ceil(maxSeconds / frameTime_ - 1e-6);
  // Compared as doubles before the cast, because converting a double too large for long long is
  // undefined.
  long long limit = frames >= static_cast<double>(kMaxFramesPerCommand) ? kMaxFramesPerCommand
                    : frames > 0                                        ? static_cast<long long>(frames)
                                                                        : 0;
  for (long long i = 0; i < limit; ++i) {
    if (done()) return true;
    host_->RunFrame(frameTime_);
  }
  return done();
}

// Runs no frame, so asking for the state does not change the game. The parts of the object depend
// on what exists: a scene without a SimProbe has no "state" key, and scripts must allow for its
// absence.
SimSession::Json SimSession::StateObject() {
  Scene& scene = host_->scene();
  Json state = {
      {"scene", scene.activeSceneName()}, {"frame", scene.time().frameCount}, {"time", scene.time().time}};
  state["menus"] = OpenMenuNames(scene);
  state["buttons"] = PressableButtonPaths(scene);
  AddMapState(scene, state);
  if (auto* probe = scene.Service<runtime::SimProbe>()) {
    state["state"] = probe->GameStateName();
    probe->AddStateFields(state);
  }
  AddProfileState(state);
  AddAdsState(state);
  return state;
}

SimSession::Json SimSession::SceneCommand(const Words& w) {
  if (w.size() != 2) return Error("usage: scene NAME");
  // Checked separately from loading, so that a misspelt name can be answered with the list of
  // scenes.
  if (!host_->scene().HasScene(w[1])) {
    std::string names;
    for (const std::string& name : host_->scene().SceneNames()) names += (names.empty() ? "" : ", ") + name;
    return Error("no scene named " + Quoted(w[1]) + " (the scenes: " + names + ")");
  }
  if (!host_->LoadScene(w[1])) return Error("the scene " + Quoted(w[1]) + " did not load");
  host_->RunFrame(frameTime_);
  return Ok();
}

SimSession::Json SimSession::FramesCommand(const Words& w) {
  long long n = 0;
  if (w.size() != 2 || !ParseInteger(w[1], n) || n < 0 || n > kMaxFramesPerCommand)
    return Error("usage: frames N (a whole number 0.." + std::to_string(kMaxFramesPerCommand) + ")");
  RunFrames(n);
  return Ok();
}

SimSession::Json SimSession::SecondsCommand(const Words& w) {
  double s = 0;
  const double longest = static_cast<double>(kMaxFramesPerCommand) / options_.fps;
  if (w.size() != 2 || !ParseNumber(w[1], s) || s < 0 || s > longest)
    return Error("usage: seconds S (a number of seconds from 0 to " + NumberText(longest) + ", the time " +
                 std::to_string(kMaxFramesPerCommand) + " frames take)");
  // Kept as a reference on purpose: the condition below has to see the time move as frames run.
  const Time& time = host_->scene().time();
  // The tiny allowance keeps a sum of rounded frame times from costing an extra frame, and makes
  // `seconds 0` run none. The frame budget below is a hundred times the request: `seconds 2` may
  // use 200 s worth of frames, enough for a game slowed to about a hundredth.
  double target = time.time + s - 1e-9;
  // Game time may run slower than the frames (time scale); give up when it does not reach the target at all.
  bool reached = RunUntil([&] { return time.time >= target; }, std::max(s, frameTime_ * 1.0) * 100);
  if (!reached) return Error("game time did not advance " + w[1] + " s (is the game paused?)");
  return Ok();
}

SimSession::Json SimSession::UntilCommand(const Words& w) {
  double maxSeconds = kDefaultUntil;
  if (auto problem = UntilProblem(w, maxSeconds)) return Error(*problem);
  Scene& scene = host_->scene();
  const bool none = w[1] == "none";  // no level runs: the scene has no game state (the map, the title)
  if (!none && !scene.Service<runtime::SimProbe>())
    return Error("the scene " + Quoted(scene.activeSceneName()) + " has no game state");
  // The probe is looked up at each test because a frame may change the scene. Waiting for "none"
  // succeeds once the probe is gone; any other name needs a probe that reports it.
  auto reached = [&] {
    auto* probe = scene.Service<runtime::SimProbe>();
    return none ? !probe : probe && probe->GameStateName() == w[1];
  };
  if (!RunUntil(reached, maxSeconds)) {
    auto* probe = scene.Service<runtime::SimProbe>();
    return Error("the game state is " + Quoted(probe ? probe->GameStateName() : "none") + ", not " +
                 Quoted(w[1]) + ", after " + runtime::FormatAnswer(maxSeconds) + " s");
  }
  return StateObject();
}

// Checks the words before any frame runs and fills in maxSeconds when a third word is given; with
// two words the caller's default stays.
std::optional<std::string> SimSession::UntilProblem(const Words& w, double& maxSeconds) const {
  const double longest = static_cast<double>(kMaxFramesPerCommand) / options_.fps;
  if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!ParseNumber(w[2], maxSeconds) || maxSeconds < 0)))
    return "usage: until STATE [MAX_S] (MAX_S a number of seconds, 0 or more)";
  // w[2] exists whenever this message is built: the default of 30 s is below the limit even at
  // 1000 fps, where that is 10,000 s.
  if (maxSeconds > longest)
    return "until waits at most " + runtime::FormatAnswer(longest) + " s (" +
           std::to_string(kMaxFramesPerCommand) + " frames), not " + w[2] + " s";
  // Without this test a misspelt state would run all the frames of the wait before failing.
  if (!IsGameStateName(w[1]))
    return "no game state is named " + Quoted(w[1]) + " (Playing, GameOver, Win, BlockedGame, ... or none)";
  return std::nullopt;
}

SimSession::Json SimSession::PointerCommand(const Words& w) {
  auto point = PointFrom(w, 2);
  if (w.size() != 4 || !point || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
    return Error("usage: pointer down|move|up X Y");
  // Tested before any input is fed, so a refused point leaves the pointer as it was and runs no
  // frame.
  if (auto problem = OffScreenProblem(host_->scene(), *point)) return Error(*problem);
  ScriptedInput scripted(host_->scene(), host_->input(), kScriptPoints);
  bool fed = w[1] == "down"   ? scripted.PointerDown(*point)
             : w[1] == "move" ? scripted.PointerMove(*point)
                              : scripted.PointerUp(*point);
  if (!fed) return Error("the scene " + Quoted(host_->scene().activeSceneName()) + " has no main camera");
  // One frame per command keeps a scripted down, move and up in separate frames. A press stays
  // held until a later `pointer up`.
  host_->RunFrame(frameTime_);
  return Ok();
}

SimSession::Json SimSession::TapCommand(const Words& w) {
  auto point = PointFrom(w, 1);
  if (!point) return Error("usage: tap X Y");
  if (auto problem = OffScreenProblem(host_->scene(), *point)) return Error(*problem);
  ScriptedInput scripted(host_->scene(), host_->input(), kScriptPoints);
  if (!scripted.PointerDown(*point))
    return Error("the scene " + Quoted(host_->scene().activeSceneName()) + " has no main camera");
  // The press gets a frame of its own; fed together with the release, it might not be seen as a
  // press at all.
  host_->RunFrame(frameTime_);
  scripted.PointerUp(*point);
  host_->RunFrame(frameTime_);
  return Ok();
}

// Plays one whole turn: wait for a bubble, press, release, make sure it left the launcher, wait
// for rest, then answer. The point is checked before the first wait, so a bad one costs no game
// time. Errors after the release leave the game wherever the turn had got to.
SimSession::Json SimSession::ShootCommand(const Words& w) {
  auto point = PointFrom(w, 1);
  if (!point) return Error("usage: shoot X Y");
  Scene& scene = host_->scene();
  if (!scene.Service<runtime::SimProbe>())
    return Error("the scene " + Quoted(scene.activeSceneName()) + " has no shooter");
  if (auto problem = OffScreenProblem(scene, *point)) return Error(*problem);
  // Used in both directions: first to wait until a bubble can be shot, then, negated, to see that
  // it has gone.
  auto ready = [&] {
    auto* probe = scene.Service<runtime::SimProbe>();
    return probe && probe->ShooterReady();
  };
  if (!RunUntil(ready, kShotTimeout)) return Error("no bubble was ready to shoot within 30 s");
  ScriptedInput scripted(scene, host_->input(), kScriptPoints);
  if (!scripted.PointerDown(*point))
    return Error("the scene " + Quoted(scene.activeSceneName()) + " has no main camera");
  host_->RunFrame(frameTime_);
  scripted.PointerUp(*point);
  // Called after the release is fed but before the frame that handles it, so the turn's start is
  // marked before the shot can have any effect.
  if (auto* probe = scene.Service<runtime::SimProbe>()) probe->BeginTurn();
  host_->RunFrame(frameTime_);
  // The shot leaves in the next physics step, which a short frame may not have had yet.
  RunUntil([&] { return !ready(); }, kLaunchWait);
  if (ready())
    return Error("the release at " + w[1] + " " + w[2] +
                 " launched nothing (a release at y -2.5 or lower, or over a menu, is no shot)");
  // A probe that has vanished counts as settled, so a turn that ends by leaving the game scene
  // does not run into the timeout. The answer then has no "turn".
  auto settled = [&] {
    auto* probe = scene.Service<runtime::SimProbe>();
    return !probe || probe->TurnSettled();
  };
  if (!RunUntil(settled, kShotTimeout)) return Error("the turn did not settle within 30 s");
  Json state = StateObject();
  if (auto* probe = scene.Service<runtime::SimProbe>()) {
    runtime::TurnCounters turn = probe->TurnResult();
    state["turn"] = {{"popped", turn.popped}, {"fell", turn.fell}, {"points", turn.points}};
  }
  return state;
}

SimSession::Json SimSession::ClickCommand(const Words& w) {
  if (w.size() != 2) return Error("usage: click NAME");
  // Buttons come first: a map node is tried only if no pressable button has the name.
  // ClickMapNode's outer optional tells whether such a node exists, and the inner one holds the
  // error text if pressing it failed.
  Button* target = FindPressableButton(host_->scene(), w[1]);
  if (!target)
    if (auto node =
            ClickMapNode(host_->scene(), host_->input(), w[1], [this] { host_->RunFrame(frameTime_); }))
      return *node ? Error(**node) : Ok();
  if (!target) return Error("no active, interactable button " + Quoted(w[1]));
  // Noted before the click, so the path is read from the button before its handlers run, and the
  // note is made even if Click then answers false.
  host_->replays().NoteClick(target->gameObject().Path());
  if (!target->Click()) return Error("no active, interactable button " + Quoted(w[1]));
  host_->RunFrame(frameTime_);
  return Ok();
}

SimSession::Json SimSession::TextCommand(const Words& w) {
  if (w.size() != 2) return Error("usage: text NAME");
  Text* label = FindActiveText(host_->scene(), w[1]);
  if (!label) return Error("no active text " + Quoted(w[1]));
  return {{"text", label->text}};
}

SimSession::Json SimSession::KeyCommand(const Words& w) {
  // A wrong number of words leaves the key empty, so the test below stops before it reads w[2].
  std::optional<Key> key = w.size() == 3 ? KeyByName(w[1]) : std::nullopt;
  if (!key || (w[2] != "down" && w[2] != "up"))
    return Error("usage: key escape|W|L|D|M|F12|left|right|up|down|space|enter|tab down|up");
  // The key stays down over later frames until the script sends `up`.
  host_->input().FeedKey(*key, w[2] == "down");
  host_->RunFrame(frameTime_);
  return Ok();
}

SimSession::Json SimSession::PrefCommand(const Words& w) {
  Prefs& prefs = host_->prefs();
  if (w.size() == 2 && w[1] == "save")
    return prefs.Save() ? Ok()
                        : Error("the preference store could not be saved: " + prefs.backing().lastProblem());
  if (w.size() == 3 && w[1] == "get") {
    // A key that is not stored answers null without a "type". That is no error, so a script can
    // probe for a key without spoiling its exit status.
    Json answer = {{"key", w[2]}, {"value", nullptr}};
    auto it = prefs.values().find(w[2]);
    if (it == prefs.values().end()) return answer;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          answer["value"] = v;
          // Follows the stored alternative, not the look of the value: a float 3 is still reported
          // as "float". Whatever is neither int32_t nor float is called "string", so a further
          // alternative in the store would need its own name here.
          answer["type"] = std::is_same_v<T, int32_t> ? "int" : std::is_same_v<T, float> ? "float" : "string";
        },
        it->second);
    return answer;
  }
  if (w.size() == 5 && w[1] == "set") {
    const std::string &key = w[2], &type = w[3], &value = w[4];
    long long n = 0;
    double f = 0;
    if (type == "int") {
      // Read as long long first, so a value such as 2147483648 is refused here rather than changed
      // by the cast to 32 bits.
      if (!ParseInteger(value, n) || n < INT32_MIN || n > INT32_MAX)
        return Error("not a 32-bit int: " + Quoted(value) +
                     " (a whole number from -2147483648 to 2147483647)");
      prefs.SetInt(key, static_cast<int32_t>(n));
    } else if (type == "float") {
      // The bound lies just under the largest float, about 3.4028e38, so the cast cannot overflow.
      if (!ParseNumber(value, f) || std::abs(f) > 3.4e38)
        return Error("not a float: " + Quoted(value) + " (a finite number from -3.4e38 to 3.4e38)");
      prefs.SetFloat(key, static_cast<float>(f));
    } else if (type == "string") {
      // Takes the word as it is. Quoting lets it hold blanks or be empty: `pref set K string ""`
      // still counts as five words.
      prefs.SetString(key, value);
    } else {
      return Error("pref set wants int, float or string, not " + Quoted(type));
    }
    return Ok();
  }
  return Error("usage: pref get KEY | pref set KEY int|float|string VALUE | pref save");
}

SimSession::Json SimSession::ScreenshotCommand(const Words& w) {
  if (w.size() != 2) return Error("usage: screenshot FILE");
  Renderer* renderer = host_->renderer();
  if (!renderer) return Error("no renderer to take a screenshot with");
  if (!renderer->SaveScreenshot(w[1]))
    return Error("could not write the screenshot " + Quoted(w[1]) + ": " + renderer->screenshotProblem() +
                 " (FILE is a new or plain file, or a link to one, in a folder that exists)");
  return Ok();
}

SimSession::Json SimSession::SoundsCommand(const Words&) {
  Json sounds = Json::array();
  // Without a recording backend the answer is an empty list, not an error.
  if (RecordingAudioBackend* recording = host_->recording())
    for (const PlayedClip& p : recording->Take()) {
      Json entry = {{"clip", p.clip}, {"volume", p.volume}};
      // "loop" and "music" appear only when true, so a reader must take a missing key as false.
      if (p.loop) entry["loop"] = true;
      if (p.music) entry["music"] = true;
      sounds.push_back(std::move(entry));
    }
  return {{"sounds", std::move(sounds)}};
}

SimSession::Json SimSession::LogCommand(const Words&) {
  return {{"log", log_.Take()}};
}

}  // namespace qv::app
