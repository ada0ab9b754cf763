#pragma once
// What `quorvex bench` measures and how it prints it: the game's CPU time per frame (this thread's CPU clock,
// so other work on the machine does not count), its percentiles, frames per CPU second, the time to build the
// level and the peak resident memory of the process.
#include <sys/types.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/process_stats.h"

namespace qv::app {

// Per-frame CPU times of one scenario.
class FrameCpuTimes {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }
  size_t count() const { return seconds_.size(); }
  double total() const;
  // The nearest-rank percentile (p in 0..100) in seconds; 0 with no frames.
  double Percentile(double p) const;
  double max() const { return Percentile(100); }

 private:
  std::vector<double> seconds_;
};

struct BenchResult {
  std::string name;         // "bot_full_level"
  std::string description;  // one line for the reader
  FrameCpuTimes frames;
  double buildSeconds = 0;  // CPU time to load the scene and build the level
  long peakResidentKiB = 0;
  nlohmann::json extra = nlohmann::json::object();  // what the scenario did: shots, bubbles dropped, ...
};

// A 16.7 ms frame, the budget figures are shown against.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// "frames/CPU s": frames divided by the CPU time they took; 0 with no frames.
double FramesPerCpuSecond(const FrameCpuTimes& frames);

// Everything a scenario's child process writes to `fd` until it closes it (then closed here), once the child
// has ended well; nothing when it failed.
std::optional<std::string> ReadChildOutput(int fd, pid_t child);

nlohmann::json ToJson(const BenchResult& result);
// A few aligned lines: the figures in ms and as a share of a 16.7 ms frame.
std::string ToText(const BenchResult& result);
// The same lines from a result as ToJson wrote it (the headless scenarios report from processes of their
// own).
std::string JsonToText(const nlohmann::json& result);

}  // namespace qv::app
