#pragma once
// `quorvex sim`, protocol version 1: the headless game driven by one command a line, each answered by exactly
// one JSON object on one line ("#" starts a comment; blank lines get no answer). A failed command answers
// {"error":"..."} and the run goes on; the exit status is 1 when any command failed.
//
// Runs are deterministic: the frame time is fixed (1 / fps), nothing reads the wall clock, log lines are kept
// for the `log` command instead of going to stderr, and numbers are printed with at most 4 decimals. The same
// seed, data and commands give the same bytes.
//
// Words are separated by blanks; a word may be written as a JSON string ("two words", "a \"quote\"") to hold
// blanks or a "#".
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "platform/log.h"
#include "runtime/host.h"

namespace qv::app {

struct SimOptions {
  std::string dataDir;             // --data: the game's data folder (empty: found as usual)
  std::string levelsDir;           // --levels: "Levels/N" reads DIR/N.txt
  std::string prefs = ":memory:";  // --prefs FILE or :memory:
  uint64_t seed = 1;
  int fps = 60;
  int width = 540, height = 960;  // --size WxH of the screen and its screenshots
  std::string language = "en";    // --lang CODE; "system": the store's choice, else the locale's
};

// Reads the options of `quorvex sim`; an error text names the bad option.
std::optional<std::string> ParseSimOptions(const Args& args, SimOptions& options);

// Splits a command line into words (see the top of this file); a "#" outside a JSON string ends the line.
// Nothing when a JSON string is not closed or not valid.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line);

class SimSession {
 public:
  // `registerScenes` adds scenes beyond the game's own (tests add small ones).
  explicit SimSession(const SimOptions& options, std::function<void(Scene&)> registerScenes = {});
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Runs one command line; nothing for a blank or comment line.
  std::optional<std::string> Execute(std::string_view line);
  // Reads commands until `quit` or the end of input, writing one answer a line; returns the exit status.
  int Run(std::istream& in, std::ostream& out);

  bool anyFailed() const { return anyFailed_; }
  bool quitRequested() const { return quit_; }
  runtime::Host& host() { return *host_; }

 private:
  using Words = std::vector<std::string>;
  using Json = nlohmann::json;

  // One command of the protocol: its name, how it is written, what it does and answers (for `help`), and
  // the member that runs it. Commands() is the one list both `help` and the dispatch read.
  struct Command {
    const char* name;
    const char* usage;
    const char* does;
    Json (SimSession::*run)(const Words&);
    bool takesArguments = true;
  };
  static const std::vector<Command>& Commands();

  Json Dispatch(const Words& words);
  Json StateObject();
  void RunFrames(long long count);
  // Runs frames until the predicate holds, at most `maxSeconds` of frames; false when it never held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

  Json SceneCommand(const Words& w);
  Json FramesCommand(const Words& w);
  Json SecondsCommand(const Words& w);
  Json UntilCommand(const Words& w);
  // What is wrong with an `until` line (a wait longer than a command may run, a state no game has), or
  // nothing; sets the longest wait it asks for.
  std::optional<std::string> UntilProblem(const Words& w, double& maxSeconds) const;
  Json PointerCommand(const Words& w);
  Json TapCommand(const Words& w);
  Json ShootCommand(const Words& w);
  Json ClickCommand(const Words& w);
  Json TextCommand(const Words& w);
  Json KeyCommand(const Words& w);
  Json PrefCommand(const Words& w);
  Json ScreenshotCommand(const Words& w);
  Json StateCommand(const Words& w);
  Json SoundsCommand(const Words& w);
  Json LogCommand(const Words& w);
  Json HelpCommand(const Words& w);
  Json QuitCommand(const Words& w);
  // The profile's commands and state (sim_profile.cpp).
  Json ClockCommand(const Words& w);
  Json AppCommand(const Words& w);
  Json RestartCommand(const Words& w);
  void AddProfileState(Json& state);
  // The ads' command and state (sim_engagement.cpp).
  Json AdCommand(const Words& w);
  void AddAdsState(Json& state);
  // The replays' command (sim_replay.cpp).
  Json ReplayCommand(const Words& w);
  Json PlayReplayToEnd();
  void StartHost(double wallClock);

  SimOptions options_;
  float frameTime_;
  std::function<void(Scene&)> registerScenes_;
  std::shared_ptr<MemoryPrefsBacking> memoryPrefs_;  // with --prefs :memory:
  LogCapture log_;  // before the host, so that its start-up lines are kept too
  std::unique_ptr<runtime::Host> host_;
  bool anyFailed_ = false;
  bool quit_ = false;
};

}  // namespace qv::app
