#include "field/Grid.h"

#include <cmath>

namespace qv {

bool Grid::waitForAnim = false;

int Grid::SortingOrderForHeight(float y) {
  const float order = (1.0f / (y + 10.0f)) * 100.0f;
  return static_cast<int>(std::floor(order));
}

void Grid::FixedUpdate() {}

}  // namespace qv
