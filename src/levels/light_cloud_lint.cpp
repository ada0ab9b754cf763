#include "levels/light_cloud_lint.h"

#include <algorithm>
#include <string>

#include "levels/ball_color.h"

namespace qv {
namespace {

constexpr int32_t kLight = static_cast<int32_t>(BallColor::light);
constexpr int32_t kCloud = static_cast<int32_t>(BallColor::cloud);

bool TakesAColour(int32_t code) {
  return IsPlayColorCode(code) || code == static_cast<int32_t>(BallColor::random);
}

std::string CellName(size_t row, size_t cell) {
  return "map row " + std::to_string(row + 1) + ", cell " + std::to_string(cell + 1);
}

// A cloud takes one of the colours still in the field; a map without colour bubbles leaves it grey for good.
void CheckCloudsHaveColours(const LevelReadTrace& trace, std::vector<LevelProblem>& problems) {
  bool anyColour = false;
  std::optional<LevelProblem> firstCloud;
  for (size_t r = 0; r < trace.rows.size(); ++r) {
    const std::vector<int32_t>& codes = trace.rows[r].codes;
    anyColour = anyColour || std::any_of(codes.begin(), codes.end(), TakesAColour);
    auto cloud = std::find(codes.begin(), codes.end(), kCloud);
    if (cloud != codes.end() && !firstCloud) {
      firstCloud = LevelProblem{
          trace.rows[r].line, CellName(r, static_cast<size_t>(cloud - codes.begin())) +
                                  ": a cloud bubble (code 9) takes a colour of the field, but the map holds "
                                  "no colour bubble (codes 1 to 6)"};
    }
  }
  if (firstCloud && !anyColour) problems.push_back(*firstCloud);
}

// A light bubble's blast drops every bubble of its row, other light bubbles too, so only one of them ever
// blasts.
void CheckOneLightARow(const LevelReadTrace& trace, std::vector<LevelProblem>& problems) {
  for (size_t r = 0; r < trace.rows.size(); ++r) {
    const std::vector<int32_t>& codes = trace.rows[r].codes;
    const auto lights = std::count(codes.begin(), codes.end(), kLight);
    if (lights > 1) {
      problems.push_back({trace.rows[r].line, "map row " + std::to_string(r + 1) + " holds " +
                                                  std::to_string(lights) +
                                                  " light bubbles (code 8); the first blast drops the whole "
                                                  "row, so the others never blast"});
    }
  }
}

}  // namespace

void CheckLightAndCloudBubbles(const LevelReadTrace& trace, const std::optional<LevelReadError>& stop,
                               std::vector<LevelProblem>& problems) {
  CheckOneLightARow(trace, problems);
  // Whether the map holds a colour is known only once it was read to the end.
  if (!stop) CheckCloudsHaveColours(trace, problems);
}

}  // namespace qv
