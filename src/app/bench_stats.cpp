/*
 * Turns recorded frame times into the figures of a benchmark report and collects reports from
 * child processes. ToJson reduces a BenchResult to percentiles and rounded values, and JsonToText
 * lays that JSON out as lines. ToText goes through both, so the text and JSON forms show the same
 * rounded figures.
 */
#include "app/bench_stats.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>

namespace qv::app {

double FrameCpuTimes::total() const {
  return std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
}

double FrameCpuTimes::Percentile(double p) const {
  if (seconds_.empty()) return 0;
  // Sorts a copy, so the recorded frames keep their order; each call pays for a new sort.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least p % of the frames at or below it.
  double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  // Ranks count from 1 and indexes from 0: with 10 frames, p = 99 gives rank 10 and index 9, p =
  // 50 gives rank 5 and index 4. p = 0 gives rank 0, which is held at index 0.
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double FramesPerCpuSecond(const FrameCpuTimes& frames) {
  double total = frames.total();
  return total > 0 ? static_cast<double>(frames.count()) / total : 0;
}

namespace {

double Ms(double seconds) {
  return std::round(seconds * 1e6) / 1e3;  // ms with three decimals
}

std::string Line(const char* label, double seconds) {
  // The share is taken of 1/60 s: 0.01 s prints as 10.000 ms and 60.0 %.
  char text[128];
  std::snprintf(text, sizeof text, "  %-22s %9.3f ms  (%5.1f %% of a 16.7 ms frame)\n", label, seconds * 1e3,
                100.0 * seconds / kFrameBudgetSeconds);
  return text;
}

}  // namespace

std::optional<std::string> ReadChildOutput(int fd, pid_t child) {
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting: a child blocked on a full pipe could never exit. The end
  // comes only when all write ends are closed, so the caller must close its own first.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  int status = 0;
  waitpid(child, &status, 0);
  // A signal or a non-zero exit code discards the text, even if some arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

nlohmann::json ToJson(const BenchResult& r) {
  return {{"name", r.name},
          {"description", r.description},
          {"frames", r.frames.count()},
          {"frame_ms",
           {{"p50", Ms(r.frames.Percentile(50))},
            {"p99", Ms(r.frames.Percentile(99))},
            {"max", Ms(r.frames.max())}}},
          {"frames_per_cpu_second", std::round(FramesPerCpuSecond(r.frames))},
          {"build_ms", Ms(r.buildSeconds)},
          {"peak_rss_kib", r.peakResidentKiB},
          {"scenario", r.extra}};
}

std::string ToText(const BenchResult& r) {
  return JsonToText(ToJson(r));
}

std::string JsonToText(const nlohmann::json& r) {
  std::string out = r.value("name", "?") + ": " + r.value("description", "") + "\n";
  char text[160];
  std::snprintf(text, sizeof text, "  %-22s %9zu\n", "frames simulated", r.value("frames", size_t{0}));
  out += text;
  const nlohmann::json frame = r.value("frame_ms", nlohmann::json::object());
  // The JSON holds ms while Line takes seconds, hence the division.
  out += Line("frame CPU p50", frame.value("p50", 0.0) / 1e3);
  out += Line("frame CPU p99", frame.value("p99", 0.0) / 1e3);
  out += Line("frame CPU max", frame.value("max", 0.0) / 1e3);
  std::snprintf(text, sizeof text, "  %-22s %9.0f\n", "frames per CPU second",
                r.value("frames_per_cpu_second", 0.0));
  out += text;
  std::snprintf(text, sizeof text, "  %-22s %9.3f ms\n", "level build", r.value("build_ms", 0.0));
  out += text;
  std::snprintf(text, sizeof text, "  %-22s %9.1f MiB\n", "peak resident memory",
                r.value("peak_rss_kib", 0.0) / 1024.0);
  out += text;
  const nlohmann::json scenario = r.contains("scenario") ? r["scenario"] : nlohmann::json::object();
  for (const auto& [key, value] : scenario.items()) {
    std::snprintf(text, sizeof text, "  %-22s %9s\n", key.c_str(), value.dump().c_str());
    out += text;
  }
  if (r.contains("stopped")) out += "  stopped: " + r["stopped"].get<std::string>() + "\n";
  return out;
}

}  // namespace qv::app
