// `quorvex bot [--levels DIR] [--range A-B] [--runs N] [--seed S] [--aim lookahead|random] [--jobs N]
// [--data DIR] [--json]`: plays levels headless through the game scene and reports, per level, the runs,
// wins, win rate, mean and best score, the share of runs ending with 1, 2 and 3 stars, the shots used, and
// the seed of one winning run (`--range L-L --runs 1 --seed S` plays that run again).
//
// Run i (from 0) of every level plays with seed S + i. With --jobs N the runs are shared among N child
// processes (the game keeps class-wide state, so one process plays one run at a time); the report is the
// same.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_options.h"
#include "app/commands.h"
#include "app/help.h"
#include "bot/bot_runner.h"
#include "platform/file_writer.h"
#include "platform/log.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

struct Task {
  int level;
  uint64_t seed;
};

std::vector<Task> TasksOf(const BotOptions& o) {
  std::vector<Task> tasks;
  for (int level = o.firstLevel; level <= o.lastLevel; ++level)
    for (int run = 0; run < o.runs; ++run) tasks.push_back({level, o.seed + static_cast<uint64_t>(run)});
  return tasks;
}

bot::RunResult Play(const BotOptions& o, const Task& task) {
  bot::RunOptions run;
  run.level = task.level;
  run.seed = task.seed;
  run.aim = o.aim;
  run.useBoosts = o.boosts;
  run.dataDir = o.dataDir;
  run.levelsDir = o.levelsDir;
  return bot::PlayRun(run);
}

bot::RunResult FromJson(const nlohmann::json& j) {
  bot::RunResult r;
  r.level = j.value("level", 0);
  r.seed = j.value("seed", uint64_t{0});
  r.won = j.value("won", false);
  r.finished = j.value("finished", false);
  r.error = j.value("error", std::string());
  r.score = j.value("score", 0LL);
  r.stars = j.value("stars", 0);
  r.shots = j.value("shots", 0);
  r.movesSpent = j.value("moves", 0);
  r.frames = j.value("frames", uint64_t{0});
  r.cpuSeconds = j.value("cpu_s", 0.0);
  r.popForecasts = j.value("pop_forecasts", 0);
  r.popForecastsRight = j.value("pop_forecasts_hit", 0);
  r.boostsUsed = j.value("boosts_used", 0);
  return r;
}

nlohmann::json ToWireJson(const bot::RunResult& r) {
  nlohmann::json j = bot::ToJson(r);
  j["pop_forecasts"] = r.popForecasts;
  j["pop_forecasts_hit"] = r.popForecastsRight;
  return j;
}

// Plays every task in this process, in order.
std::vector<bot::RunResult> PlayHere(const BotOptions& o, const std::vector<Task>& tasks) {
  std::vector<bot::RunResult> results;
  for (const Task& t : tasks) results.push_back(Play(o, t));
  return results;
}

// Shares the tasks among child processes, each writing one JSON line per run into its own file.
std::optional<std::vector<bot::RunResult>> PlayInChildren(const BotOptions& o,
                                                          const std::vector<Task>& tasks) {
  const fs::path dir = MakePrivateTemporaryFolder("quorvex-bot");
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  std::vector<pid_t> children;
  std::fflush(nullptr);
  for (int k = 0; k < o.jobs; ++k) {
    pid_t pid = ::fork();
    if (pid < 0) break;
    if (pid == 0) {
      std::ofstream out(dir / (std::to_string(k) + ".jsonl"));
      for (size_t i = static_cast<size_t>(k); i < tasks.size(); i += static_cast<size_t>(o.jobs))
        out << ToWireJson(Play(o, tasks[i])).dump() << "\n" << std::flush;
      std::_Exit(out ? 0 : 1);
    }
    children.push_back(pid);
  }
  bool allDone = children.size() == static_cast<size_t>(o.jobs);
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    allDone = allDone && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::vector<bot::RunResult> results;
  for (int k = 0; k < o.jobs; ++k) {
    std::ifstream in(dir / (std::to_string(k) + ".jsonl"));
    for (std::string line; std::getline(in, line);)
      results.push_back(FromJson(nlohmann::json::parse(line, nullptr, false)));
  }
  fs::remove_all(dir, ec);
  if (!allDone || results.size() != tasks.size()) return std::nullopt;
  return results;
}

std::string Percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f%%", whole ? 100.0 * part / whole : 0.0);
  return text;
}

void PrintTable(const std::vector<bot::LevelSummary>& levels, const BotOptions& o) {
  std::printf("aim: %s%s, %d runs a level, seeds %llu..%llu\n",
              o.aim == bot::AimKind::Random ? "random" : "look-ahead", o.boosts ? " with boosts" : "", o.runs,
              static_cast<unsigned long long>(o.seed),
              static_cast<unsigned long long>(o.seed + static_cast<uint64_t>(o.runs) - 1));
  std::printf("level  runs  wins  win%%  mean score  best score    1*    2*    3*  shots  winning seed\n");
  int wonOnce = 0, runs = 0, wins = 0, forecasts = 0, right = 0, boostsUsed = 0;
  for (const bot::LevelSummary& s : levels) {
    std::string seed = s.hasWinningSeed ? std::to_string(s.winningSeed) : "-";
    std::printf("%5d  %4d  %4d  %s  %10.0f  %10lld  %s  %s  %s  %5.1f  %s%s\n", s.level, s.runs, s.wins,
                Percent(s.wins, s.runs).c_str(), s.meanScore, s.bestScore,
                Percent(s.starCounts[1], s.runs).c_str(), Percent(s.starCounts[2], s.runs).c_str(),
                Percent(s.starCounts[3], s.runs).c_str(), s.meanShots, seed.c_str(),
                s.stuck ? ("  (" + std::to_string(s.stuck) + " stuck)").c_str() : "");
    wonOnce += s.wins > 0 ? 1 : 0;
    runs += s.runs;
    wins += s.wins;
    forecasts += s.popForecasts;
    right += s.popForecastsRight;
    boostsUsed += s.boostsUsed;
  }
  for (const bot::LevelSummary& s : levels)
    if (s.stuck)
      std::printf("level %d: %d runs stuck, the first: %s\n", s.level, s.stuck, s.firstError.c_str());
  std::printf("levels won at least once: %d of %zu; runs won: %d of %d (%s)\n", wonOnce, levels.size(), wins,
              runs, Percent(wins, runs).c_str());
  if (forecasts)
    std::printf("pop forecasts right: %s of %d shots\n", Percent(right, forecasts).c_str(), forecasts);
  if (o.boosts)
    std::printf("boosts used: %d (%.1f a run)\n", boostsUsed, runs ? 1.0 * boostsUsed / runs : 0.0);
}

}  // namespace

int RunBot(const Args& args) {
  BotOptions options;
  if (std::optional<std::string> problem = ParseBotOptions(args, options)) {
    std::fprintf(stderr, "quorvex bot: %s\n%s%s", problem->c_str(), kBotUsage, HelpHint("bot").c_str());
    return 2;
  }
  if (std::optional<std::string> problem = CheckBotLevels(options)) {
    std::fprintf(stderr, "quorvex bot: %s\n", problem->c_str());
    return 2;
  }
  SetLogToStderr(options.verbose);
  if (options.verbose) SetStderrLevel(LogLevel::Debug);
  const std::vector<Task> tasks = TasksOf(options);
  std::optional<std::vector<bot::RunResult>> results =
      options.jobs > 1 ? PlayInChildren(options, tasks) : PlayHere(options, tasks);
  if (!results) {
    std::fprintf(stderr, "quorvex bot: a worker process failed\n");
    return 1;
  }
  std::map<int, std::vector<bot::RunResult>> byLevel;
  for (const bot::RunResult& r : *results) byLevel[r.level].push_back(r);
  std::vector<bot::LevelSummary> levels;
  for (const auto& [level, runs] : byLevel) levels.push_back(bot::Summarize(level, runs));

  if (options.json) {
    nlohmann::json out = {{"aim", options.aim == bot::AimKind::Random ? "random" : "lookahead"},
                          {"boosts", options.boosts},
                          {"runs_per_level", options.runs},
                          {"seed", options.seed},
                          {"levels", nlohmann::json::array()}};
    for (const bot::LevelSummary& s : levels) out["levels"].push_back(bot::ToJson(s));
    std::printf("%s\n", out.dump().c_str());
  } else {
    PrintTable(levels, options);
  }
  for (const bot::LevelSummary& s : levels)
    if (s.stuck > 0) return 1;  // a run that neither won nor lost is a fault of the game or the bot
  return 0;
}

}  // namespace qv::app
