#pragma once
// Headless scenarios of the matching rules on a full field (70 rows of 11 bubbles), timed frame by frame: a
// large colour group popping, and a pop that cuts off almost the whole field so that the floating check drops
// it. The benchmarks run them, and `quorvex bench` can run them the same way.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

struct FrameTimes {
  std::vector<double> micros;  // the game's work in each frame from the turn to rest, in microseconds
  int removed = 0;             // field bubbles that burst or fell in the turn
  int left = 0;                // field bubbles left at the end
  long long points = 0;        // paid in the turn
  bool settled = false;        // the turn came to rest within the scenario's time

  // The p-th percentile (0..100) of the frame times, nearest rank; 0 without frames.
  double Percentile(double p) const;
  double Max() const;
};

enum class MatchingScenario {
  AtRest,       // nothing is handed over: the frames of a full field at rest, for comparison
  LargeGroup,   // the bottom 10 rows are one colour: a group of 110 pops from the lowest bubble
  HugeGroup,    // the bottom 40 rows are one colour: a group of 440
  CutOffField,  // the second row is one colour: popping it leaves 748 bubbles hanging from nothing
};

// The level text of a scenario.
std::string MatchingScenarioLevel(MatchingScenario scenario);

// Builds the level in the real game scene, hands its shot to the turn controller and times every frame until
// the turn is at rest (at most `maxSeconds` of game time; AtRest runs 300 frames).
FrameTimes RunMatchingScenario(MatchingScenario scenario, uint64_t seed = 3, double maxSeconds = 30);

}  // namespace qv::app
