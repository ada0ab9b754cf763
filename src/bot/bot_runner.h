#pragma once
// One bot run: a level played from its goal panel to its result through the game driver, each shot aimed by
// the look-ahead policy (or at random, to compare), and what came of it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/random.h"

namespace qv::bot {

enum class AimKind { LookAhead, Random };

struct RunOptions {
  int level = 1;
  uint64_t seed = 1;
  AimKind aim = AimKind::LookAhead;
  int maxShots = 250;      // a safety net: every level runs out of moves long before
  bool useBoosts = false;  // spend the boosts the player owns (five more moves, colour and fire balls)
  std::string dataDir, levelsDir;
};

struct RunResult {
  int level = 0;
  uint64_t seed = 0;
  bool won = false;
  bool finished = false;  // won or lost; false when the run got stuck (see error)
  std::string error;
  long long score = 0;
  int stars = 0;
  int shots = 0;
  int movesSpent = 0;  // moves the level took (a shot the rules let off free costs none)
  uint64_t frames = 0;
  double cpuSeconds = 0;
  // How often the policy foresaw whether a shot would pop (look-ahead runs only).
  int popForecasts = 0, popForecastsRight = 0;
  int boostsUsed = 0;
};

RunResult PlayRun(const RunOptions& options);

class GameDriver;
// The shots of a run on a level the driver has started, up to its result (the result screen or the continue
// offer); what came of it goes into `result`. The scene stays as the run left it.
void PlayToTheEnd(GameDriver& driver, const RunOptions& options, Random& aimRandom, RunResult& result);

// Runs of one level, summed up for the report.
struct LevelSummary {
  int level = 0;
  int runs = 0, wins = 0, stuck = 0;
  double meanScore = 0;
  long long bestScore = 0;
  int starCounts[4] = {0, 0, 0, 0};  // runs that ended with 0, 1, 2, 3 stars
  double meanShots = 0;
  bool hasWinningSeed = false;
  uint64_t winningSeed = 0;
  std::vector<long long> winningScores;
  std::vector<int> winningShots;        // shots each winning run needed
  std::vector<int> winningMoves;        // moves each winning run needed (how the level's moves are set)
  std::vector<long long> losingScores;  // so that a level's one-star threshold can stay above them
  int popForecasts = 0, popForecastsRight = 0;
  int boostsUsed = 0;
  std::string firstError;  // of the first run that got stuck
};

LevelSummary Summarize(int level, const std::vector<RunResult>& runs);

nlohmann::json ToJson(const RunResult& run);
nlohmann::json ToJson(const LevelSummary& summary);

}  // namespace qv::bot
