#include "field/creatorBall.h"

namespace qv {

Ref<creatorBall> creatorBall::Instance;
std::vector<Vec2> creatorBall::grid;

void creatorBall::Start() { Instance = this; }

void creatorBall::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

Vec2 creatorBall::CellPosition(int32_t row, int32_t col) const {
  return {kCellWidth * static_cast<float>(col) + RowShift(row), -kCellHeight * static_cast<float>(row)};
}

}  // namespace qv
