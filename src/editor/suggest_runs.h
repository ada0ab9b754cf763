#pragma once
// "Suggest": the bot plays the level being edited a few times, off the frame loop, and its runs give moves
// and star thresholds (editor/calibration.h). Each run is a `quorvex bot` process of its own on a copy of the
// level in a private temporary folder, a few at a time, so the editor's frames go on and its progress bar
// moves as runs finish; nothing the player has is touched. The browser build has no processes: there it is
// refused with a message.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_draft.h"

namespace qv::editor {

struct Suggestion {
  int runs = 0, wins = 0;  // of the first pass, played with plenty of moves
  std::optional<int> moves;
  std::optional<std::array<int, 3>> stars;
};

class SuggestRuns {
 public:
  static constexpr int kRunsPerPass = 10;  // two passes: moves, then stars
  static constexpr int kAtOnce = 3;

  SuggestRuns() = default;
  SuggestRuns(const SuggestRuns&) = delete;
  SuggestRuns& operator=(const SuggestRuns&) = delete;
  // Stops what still runs and leaves no temporary file.
  ~SuggestRuns();

  // The program the runs start (`quorvex` itself unless set; tests name the built binary).
  static void SetProgram(std::filesystem::path program);

  // Starts the runs of the level; what stops them from starting, or nothing.
  std::optional<std::string> Start(const LevelDraft& draft);
  // Collects runs that finished and starts the next ones; call once a frame.
  void Poll();
  void Cancel();
  bool running() const { return pass_ > 0; }
  // Runs finished, of 2 x kRunsPerPass.
  int finishedRuns() const;
  static constexpr int totalRuns() { return 2 * kRunsPerPass; }
  // Once the runs are over: what they suggest, or why there is nothing (a run that could not be played).
  const std::optional<Suggestion>& suggestion() const { return suggestion_; }
  const std::string& problem() const { return problem_; }

 private:
  struct Run {
    int pid = 0;
    int seed = 0;
  };
  struct Outcome {
    bool won = false;
    int moves = 0;
    long long score = 0;
  };
  std::optional<std::string> BeginPass(int pass, int moves);
  std::optional<std::string> Launch(int seed);
  std::optional<Outcome> Collect(const Run& run);
  void FinishPass();
  void Fail(std::string problem);
  void RemoveFolder();

  LevelDraft draft_;
  std::filesystem::path folder_;
  int pass_ = 0;  // 1: moves, 2: stars, 0: not running
  [[maybe_unused]] int nextSeed_ = 1;  // the browser build starts no runs and never reads it
  std::vector<Run> running_;
  std::vector<Outcome> outcomes_[2];
  std::optional<Suggestion> suggestion_;
  std::string problem_;
};

}  // namespace qv::editor
