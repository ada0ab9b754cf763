#include "bot/bot_runner.h"

#include "bot/aim_policy.h"
#include "bot/boost_policy.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "platform/random.h"
#include "runtime/process_stats.h"

namespace qv::bot {
namespace {

AimChoice Aim(AimKind kind, const FieldSnapshot& snapshot, Random& random) {
  return kind == AimKind::Random ? RandomAim(random) : ChooseAim(snapshot);
}

// Spends what pays before this shot: five more moves for the last one, a colour or fire ball when it beats
// the chosen aim clearly. The aim follows a boosted shot.
void SpendBoosts(GameDriver& driver, const FieldSnapshot& snapshot, AimChoice& choice, RunResult& result) {
  const BoostStock stock = ReadBoostStock(driver);
  if (WantsFiveMoreMoves(snapshot, driver.movesLeft(), stock) &&
      PressBoostButton(driver, BoostType::FiveBallsBoost)) {
    ++result.boostsUsed;
    return;  // one boost a shot
  }
  const std::optional<BoostShot> boost = ChooseBoostShot(snapshot, stock, choice.prediction.value);
  if (!boost || !PressBoostButton(driver, boost->boost)) return;
  ++result.boostsUsed;
  choice.angle = boost->angle;
  choice.swap = false;
  choice.prediction.popped = 1;  // chosen for what it takes from the field
}

}  // namespace

void PlayToTheEnd(GameDriver& driver, const RunOptions& options, Random& aimRandom, RunResult& result) {
  bool waited = false;  // for the game's check of a met target, since the last shot
  while (driver.End() == LevelEnd::Running) {
    if (result.shots >= options.maxShots) {
      result.error = "still playing after " + std::to_string(result.shots) + " shots";
      break;
    }
    if (!driver.WaitUntilReady()) {
      if (driver.End() == LevelEnd::Running)
        result.error = "no bubble to shoot (state " + driver.GameStateName() + ")";
      break;
    }
    FieldSnapshot snapshot = TakeSnapshot(driver.scene());
    if (!waited && TargetMetOnField(snapshot) && driver.GameStateName() == "WaitForTarget2") {
      // The game is checking a target the field already meets: let it finish before shooting again.
      waited = true;
      driver.RunUntil([&] { return driver.GameStateName() != "WaitForTarget2"; }, 6);
      continue;
    }
    waited = false;
    AimChoice choice = Aim(options.aim, snapshot, aimRandom);
    if (options.useBoosts) SpendBoosts(driver, snapshot, choice, result);
    if (choice.swap && driver.Swap()) snapshot = TakeSnapshot(driver.scene());
    const float movesBefore = driver.movesLeft();
    std::optional<runtime::TurnCounters> turn = driver.Shoot(ReleasePointFor(snapshot, choice.angle));
    if (!turn && driver.End() == LevelEnd::Running) {
      result.error = driver.error();
      break;
    }
    // A shot that ends the level counts, and took its move, even when its turn never looked settled (the
    // win sequence fires the moves left) or the win sequence has already spent the rest.
    ++result.shots;
    if (driver.movesLeft() < movesBefore || driver.End() != LevelEnd::Running) ++result.movesSpent;
    if (!turn) break;
    if (options.aim == AimKind::LookAhead) {
      ++result.popForecasts;
      if ((choice.prediction.popped > 0) == (turn->popped > 0)) ++result.popForecastsRight;
    }
  }
  const LevelEnd end = driver.FinishLevel();
  result.finished = end != LevelEnd::Running;
  result.won = end == LevelEnd::Won;
  result.score = driver.score();
  result.stars = driver.stars();
}

RunResult PlayRun(const RunOptions& options) {
  RunResult result;
  result.level = options.level;
  result.seed = options.seed;
  const double cpuStart = runtime::ThreadCpuSeconds();
  DriverOptions driverOptions;
  driverOptions.seed = options.seed;
  driverOptions.dataDir = options.dataDir;
  driverOptions.levelsDir = options.levelsDir;
  GameDriver driver(driverOptions);
  // The random aim draws from its own generator of the run's seed, so the game's draws stay those of the
  // seed.
  Random aimRandom(options.seed * 2654435761u + 17);
  if (!driver.StartLevel(options.level))
    result.error = driver.error();
  else
    PlayToTheEnd(driver, options, aimRandom, result);
  result.frames = driver.framesRun();
  result.cpuSeconds = runtime::ThreadCpuSeconds() - cpuStart;
  return result;
}

LevelSummary Summarize(int level, const std::vector<RunResult>& runs) {
  LevelSummary s;
  s.level = level;
  double scoreSum = 0, shotSum = 0;
  for (const RunResult& r : runs) {
    ++s.runs;
    scoreSum += static_cast<double>(r.score);
    shotSum += r.shots;
    s.bestScore = std::max(s.bestScore, r.score);
    s.starCounts[std::clamp(r.stars, 0, 3)] += 1;
    s.popForecasts += r.popForecasts;
    s.popForecastsRight += r.popForecastsRight;
    s.boostsUsed += r.boostsUsed;
    if (!r.finished && ++s.stuck == 1) s.firstError = r.error;
    if (r.finished && !r.won) s.losingScores.push_back(r.score);
    if (r.won) {
      ++s.wins;
      s.winningScores.push_back(r.score);
      s.winningShots.push_back(r.shots);
      s.winningMoves.push_back(r.movesSpent);
      if (!s.hasWinningSeed) {
        s.hasWinningSeed = true;
        s.winningSeed = r.seed;
      }
    }
  }
  if (s.runs > 0) {
    s.meanScore = scoreSum / s.runs;
    s.meanShots = shotSum / s.runs;
  }
  return s;
}

nlohmann::json ToJson(const RunResult& r) {
  nlohmann::json j = {{"level", r.level},
                      {"seed", r.seed},
                      {"won", r.won},
                      {"finished", r.finished},
                      {"score", r.score},
                      {"stars", r.stars},
                      {"shots", r.shots},
                      {"moves", r.movesSpent},
                      {"frames", r.frames},
                      {"cpu_s", r.cpuSeconds},
                      {"boosts_used", r.boostsUsed}};
  if (!r.error.empty()) j["error"] = r.error;
  if (r.popForecasts > 0)
    j["pop_forecasts_right"] = static_cast<double>(r.popForecastsRight) / r.popForecasts;
  return j;
}

nlohmann::json ToJson(const LevelSummary& s) {
  auto share = [&](int n) { return s.runs ? static_cast<double>(n) / s.runs : 0.0; };
  nlohmann::json j = {
      {"level", s.level},
      {"runs", s.runs},
      {"wins", s.wins},
      {"win_rate", share(s.wins)},
      {"mean_score", s.meanScore},
      {"best_score", s.bestScore},
      {"stars",
       {{"1", share(s.starCounts[1])}, {"2", share(s.starCounts[2])}, {"3", share(s.starCounts[3])}}},
      {"mean_shots", s.meanShots},
      {"winning_scores", s.winningScores},
      {"winning_shots", s.winningShots},
      {"winning_moves", s.winningMoves},
      {"losing_scores", s.losingScores},
      {"boosts_used", s.boostsUsed}};
  j["winning_seed"] = s.hasWinningSeed ? nlohmann::json(s.winningSeed) : nlohmann::json(nullptr);
  if (s.stuck) {
    j["stuck_runs"] = s.stuck;
    j["first_error"] = s.firstError;
  }
  if (s.popForecasts) j["pop_forecasts_right"] = static_cast<double>(s.popForecastsRight) / s.popForecasts;
  return j;
}

}  // namespace qv::bot
