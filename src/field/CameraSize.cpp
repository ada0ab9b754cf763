#include "field/CameraSize.h"

#include <cmath>

#include "platform/render.h"

namespace qv {
namespace {

struct Row {
  float ratio;
  float size;
};
constexpr Row kSizes[] = {{1.25f, 5.f},   {1.33f, 5.34f}, {1.5f, 6.f},  {1.6f, 6.4f},
                          {1.67f, 6.68f}, {1.78f, 7.1f},  {2.17f, 7.5f}};

// Two decimals with ties to even, worked in double as the ratio is widened.
double RoundTwoDecimals(double value) {
  return std::nearbyint(value * 100.0) / 100.0;  // the default rounding mode rounds ties to even
}

}  // namespace

std::optional<float> CameraSize::SizeForScreen(float width, float height) {
  if (!(width > 0) || !(height > 0)) return std::nullopt;
  const float ratio = height / width;
  const float rounded = static_cast<float>(RoundTwoDecimals(static_cast<double>(ratio)));
  for (const Row& row : kSizes)
    if (rounded == row.ratio) return row.size;
  return std::nullopt;
}

void CameraSize::Start() {
  if (scene().activeSceneName() != "map") return;
  auto* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  const Vec2 screen = ScreenSizeOf(scene());
  if (std::optional<float> size = SizeForScreen(screen.x, screen.y)) camera->orthographicSize = *size;
}

}  // namespace qv
