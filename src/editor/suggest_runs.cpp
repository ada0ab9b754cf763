/*
 * Plays a level through child processes in two passes and turns their reports into a proposal.
 * Start writes the first pass's level into a fresh temporary folder; Poll then does the rest step
 * by step: it reaps finished children, reads their JSON, fills the free slots and closes the pass
 * when the last report is in. pass_ is the state: above 0 means running, and it also picks the
 * outcome list and the file names. Success, failure and cancelling all end in Cancel, which resets
 * pass_ and removes the folder but leaves the results readable.
 */
#include "editor/suggest_runs.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "editor/calibration.h"
#include "platform/file_writer.h"
#include "platform/i18n.h"
#include "platform/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace qv::editor {
namespace {

namespace fs = std::filesystem;

// One path shared by every SuggestRuns object; Launch fills it on first use when SetProgram has
// not.
fs::path& Program() {
  static fs::path program;
  return program;
}

#ifndef __EMSCRIPTEN__
fs::path PassFolder(const fs::path& folder, int pass) {
  return folder / ("pass" + std::to_string(pass));
}

// Pass and seed are both in the name, so runs going at the same time never share an output file.
// The files lie beside the pass folders, not among the levels the bot is given.
fs::path OutputOf(const fs::path& folder, int pass, int seed) {
  return folder / ("run-" + std::to_string(pass) + "-" + std::to_string(seed) + ".json");
}
#endif

}  // namespace

void SuggestRuns::SetProgram(fs::path program) {
  Program() = std::move(program);
}

SuggestRuns::~SuggestRuns() {
  Cancel();
}

int SuggestRuns::finishedRuns() const {
  // The outcomes outlive Cancel and are cleared by the next Start. With pass one done and four
  // runs of pass two in, this gives 14.
  return static_cast<int>(outcomes_[0].size() + outcomes_[1].size());
}

#ifdef __EMSCRIPTEN__

// pass_ is never raised in this build, so running() stays false; Cancel still needs a body because
// the destructor calls it.
std::optional<std::string> SuggestRuns::Start(const LevelDraft&) {
  return Tr("Suggest needs the desktop game: the browser cannot run the bot beside the game.");
}
void SuggestRuns::Poll() {}
void SuggestRuns::Cancel() {}
std::optional<std::string> SuggestRuns::BeginPass(int, int) { return std::nullopt; }
std::optional<std::string> SuggestRuns::Launch(int) { return std::nullopt; }
std::optional<SuggestRuns::Outcome> SuggestRuns::Collect(const Run&) { return std::nullopt; }
void SuggestRuns::FinishPass() {}
void SuggestRuns::Fail(std::string) {}
void SuggestRuns::RemoveFolder() {}

#else

std::optional<std::string> SuggestRuns::Start(const LevelDraft& draft) {
  // Earlier runs must be dead and their folder gone before folder_ and the outcomes are replaced,
  // or they would be left behind.
  Cancel();
  draft_ = draft;
  suggestion_.reset();
  problem_.clear();
  outcomes_[0].clear();
  outcomes_[1].clear();
  // A folder of its own, made fresh (mkdtemp), so no other file can be read or written by the runs.
  std::string pattern = (fs::temp_directory_path() / "quorvex-suggest-XXXXXX").string();
  // mkdtemp writes the chosen name into pattern itself, so folder_ takes it only after success;
  // until then it is empty and RemoveFolder has nothing to delete.
  if (!::mkdtemp(pattern.data())) return Tr("The bot cannot be started: no temporary folder can be made.");
  folder_ = pattern;
  if (auto problem = BeginPass(1, kPlentyOfMoves)) {
    Cancel();
    return problem;
  }
  return std::nullopt;
}

// Writes the pass's own copy of the level, changed only in its moves, and launches nothing: the
// next Poll does that. pass_ is set after the write succeeds, and the seeds restart at 1, so both
// passes play seeds 1 to 10.
std::optional<std::string> SuggestRuns::BeginPass(int pass, int moves) {
  LevelDraft level = draft_;
  level.moves = moves;
  if (!WriteFileSafely(PassFolder(folder_, pass) / "1.txt", WriteLevelText(level), {.makeFolder = true}))
    return Tr("The bot cannot be started: the level cannot be written for it.");
  pass_ = pass;
  nextSeed_ = 1;
  return std::nullopt;
}

std::optional<std::string> SuggestRuns::Launch(int seed) {
  if (Program().empty()) {
    std::error_code ec;
    // On an error the result is an empty path, so the next Launch looks again.
    Program() = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return Tr("The bot cannot be started: the game's own program is not found.");
  }
  // The program and its arguments are the game's own; the only path given is the private folder.
  const std::string program = Program().string(), levels = PassFolder(folder_, pass_).string(),
                    seedText = std::to_string(seed), output = OutputOf(folder_, pass_, seed).string();
  // The level was written as 1.txt, hence the range 1-1. Each process plays a single run, which
  // gives each seed its own report.
  std::vector<std::string> words = {program, "bot",    "--levels", levels,  "--range",
                                    "1-1",   "--runs", "1",        "--seed", seedText, "--json"};
  // argv points into the strings of words, so words must stay alive and unchanged until the spawn
  // returns; the list must end in a null pointer.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  // These actions apply in the child only: its standard output becomes the report file that
  // Collect reads.
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) return Tr("The bot cannot be started: the game's own program does not run.");
  running_.push_back({static_cast<int>(pid), seed});
  return std::nullopt;
}

// Reads the report of one finished run in the current pass, so it must be called before pass_
// changes. A report with one win, winning_moves [23] and winning_scores [1800] gives won, 23 moves
// and a score of 1800.
std::optional<SuggestRuns::Outcome> SuggestRuns::Collect(const Run& run) {
  std::ifstream in(OutputOf(folder_, pass_, run.seed));
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken or empty text gives a discarded value, which is no object and so
  // counts as no report.
  const nlohmann::json report = nlohmann::json::parse(text.str(), nullptr, false);
  if (!report.is_object() || !report.contains("levels") || report["levels"].empty()) return std::nullopt;
  const nlohmann::json& level = report["levels"][0];
  Outcome outcome;
  outcome.won = level.value("wins", 0) > 0;
  if (outcome.won && !level["winning_moves"].empty() && !level["winning_scores"].empty()) {
    outcome.moves = level["winning_moves"][0].get<int>();
    outcome.score = level["winning_scores"][0].get<long long>();
  } else if (!level["losing_scores"].empty()) {
    outcome.score = level["losing_scores"][0].get<long long>();
  }
  return outcome;
}

void SuggestRuns::Poll() {
  if (!running()) return;
  for (size_t i = 0; i < running_.size();) {
    int status = 0;
    // WNOHANG gives 0 while the child still runs. The index advances only here, because the erase
    // below moves the next run into the same place.
    if (::waitpid(running_[i].pid, &status, WNOHANG) != running_[i].pid) {
      ++i;
      continue;
    }
    // Copied, since the erase would leave a reference to this entry pointing at another run or
    // past the end.
    const Run run = running_[i];
    running_.erase(running_.begin() + static_cast<long>(i));
    std::optional<Outcome> outcome = WIFEXITED(status) ? Collect(run) : std::nullopt;
    // One unreadable run ends the whole suggestion. The return must follow Fail, which has emptied
    // running_ and set pass_ to 0, the value that would index outcomes_ at -1.
    if (!outcome) {
      LogWarning("editor: the bot's run " + std::to_string(run.seed) + " gave no report");
      Fail(Tr("The bot could not play the level."));
      return;
    }
    outcomes_[pass_ - 1].push_back(*outcome);
  }
  while (static_cast<int>(running_.size()) < kAtOnce && nextSeed_ <= kRunsPerPass)
    if (auto problem = Launch(nextSeed_++)) {
      Fail(*problem);
      return;
    }
  if (running_.empty() && static_cast<int>(outcomes_[pass_ - 1].size()) == kRunsPerPass) FinishPass();
}

void SuggestRuns::FinishPass() {
  if (pass_ == 1) {
    std::vector<int> winningMoves;
    for (const Outcome& o : outcomes_[0])
      if (o.won) winningMoves.push_back(o.moves);
    // With wins in 20 to 27 moves, eight of ten runs, the aim is round(0.63 * 10) = 6 wins, so the
    // sixth smallest, 25, becomes the second pass's limit.
    const std::optional<int> moves = MovesFor(winningMoves, kRunsPerPass);
    if (moves)
      if (auto problem = BeginPass(2, *moves)) {
        Fail(*problem);
        return;
      }
    if (!moves) {
      // No run won even with plenty of moves: nothing to suggest; the second pass is not played.
      suggestion_ = Suggestion{kRunsPerPass, 0, std::nullopt, std::nullopt};
      Cancel();
    }
    return;
  }
  std::vector<int> winningMoves;
  std::vector<long long> wins, losses;
  for (const Outcome& o : outcomes_[0])
    if (o.won) winningMoves.push_back(o.moves);
  for (const Outcome& o : outcomes_[1]) (o.won ? wins : losses).push_back(o.score);
  // The win count and the moves come from the first pass again, so the moves equal those the
  // second pass was played with; the stars are empty if no second-pass run won.
  suggestion_ = Suggestion{kRunsPerPass, static_cast<int>(winningMoves.size()), MovesFor(winningMoves, kRunsPerPass),
                           StarsFor(wins, losses)};
  Cancel();
}

void SuggestRuns::Fail(std::string problem) {
  problem_ = std::move(problem);
  Cancel();
}

void SuggestRuns::Cancel() {
  // Each child is killed and then waited for, so none is left as a zombie and none can still write
  // when the folder is removed. A second call finds both lists empty and does nothing more.
  for (const Run& run : running_) {
    ::kill(run.pid, SIGKILL);
    int status = 0;
    ::waitpid(run.pid, &status, 0);
  }
  running_.clear();
  pass_ = 0;
  RemoveFolder();
}

void SuggestRuns::RemoveFolder() {
  if (folder_.empty()) return;
  std::error_code ec;
  // The error_code form does not throw for a file system error, which matters because the
  // destructor comes through here.
  fs::remove_all(folder_, ec);
  folder_.clear();
}

#endif

}  // namespace qv::editor
