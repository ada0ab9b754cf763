#include "editor/calibration.h"

#include <algorithm>
#include <cmath>

namespace qv::editor {
namespace {

constexpr double kThreeStarShare = 0.1;

// Halves to even, as the calibration script's round() does.
long long RoundHalfEven(double x) {
  return static_cast<long long>(std::nearbyint(x));
}

long long RoundDown(long long score) {
  return score / kStarStep * kStarStep;
}

}  // namespace

std::optional<int> MovesFor(const std::vector<int>& winningMoves, int runs) {
  if (winningMoves.empty()) return std::nullopt;
  std::vector<int> needed = winningMoves;
  std::sort(needed.begin(), needed.end());
  const int wanted = std::max(1, static_cast<int>(RoundHalfEven(kAimedWinShare * runs)));
  int moves = std::max(3, needed[static_cast<size_t>(std::min<int>(wanted, static_cast<int>(needed.size())) - 1)]);
  // A level every run wins at the chosen moves, though some runs needed fewer than others, is made a move
  // tighter: past the first steps no level of the pack is won by every run.
  if (static_cast<int>(needed.size()) == runs && moves >= needed.back() && needed.back() > needed.front())
    moves = std::max(needed.front(), needed.back() - 1);
  return moves;
}

std::optional<std::array<int, 3>> StarsFor(std::vector<long long> wins, const std::vector<long long>& losses) {
  if (wins.empty()) return std::nullopt;
  std::sort(wins.begin(), wins.end());
  long long s1 = std::max<long long>(kStarStep, RoundDown(wins.front()));
  if (!losses.empty()) {
    const long long bestLoss = *std::max_element(losses.begin(), losses.end());
    if (s1 <= bestLoss && bestLoss < wins.front()) s1 = wins.front();
  }
  const auto reachThree = static_cast<size_t>(RoundHalfEven(kThreeStarShare * static_cast<double>(wins.size())));
  long long s3 = reachThree ? RoundDown(wins[wins.size() - reachThree])
                            : (wins.back() / kStarStep + 1) * kStarStep;
  const long long median = wins[wins.size() / 2];
  long long s2 = RoundDown(median);
  s2 = s3 - s1 >= 2 * kStarStep ? std::min(std::max(s2, s1 + kStarStep), s3 - kStarStep) : s1 + kStarStep;
  s3 = std::max(s3, s2 + kStarStep);
  return std::array<int, 3>{static_cast<int>(s1), static_cast<int>(s2), static_cast<int>(s3)};
}

}  // namespace qv::editor
