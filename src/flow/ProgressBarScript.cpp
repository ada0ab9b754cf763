/*
 * Fills the score bar and places its star markers. Start must read the slider's value as the full
 * bar before UpdateDisplay(0) empties it, because later fractions are scaled by that value.
 * Thresholds become percentages, then local x positions, which SpreadMarkers separates before the
 * markers are moved.
 */
#include "flow/ProgressBarScript.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "levels/level_data.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"

namespace qv {

Ref<ProgressBarScript> ProgressBarScript::Instance;

int ProgressBarScript::ThresholdPercent(int threshold, int star3) {
  if (star3 <= 0) return 0;
  // The 64-bit product keeps threshold * 100 from overflowing; the division drops the fraction, so
  // 1000 of 3000 gives 33.
  return static_cast<int>((static_cast<int64_t>(threshold) * 100) / star3);
}

ProgressBarScript::MarkerPlaces ProgressBarScript::SpreadMarkers(MarkerPlaces at, float endX, float leftX) {
  // Works from right to left, since star1's limit depends on star2's final place: with endX 200,
  // markers at 100 and 150 move to 56 and 128.
  at.star2 = std::min(at.star2, endX - kMarkerGap);
  at.star1 = std::min(at.star1, at.star2 - kMarkerGap);
  if (at.star1 < leftX) {  // pushed off the bar's start: the pair moves right again, as far as needed
    at.star1 = leftX;
    at.star2 = std::max(at.star2, at.star1 + kMarkerGap);
  }
  return at;
}

void ProgressBarScript::UpdateDisplay(float x) {
  if (Slider* bar = slider.get()) bar->SetValue(std::min(x * maxWidth, maxWidth));
}

void ProgressBarScript::Start() {
  Instance = this;
  if (!slider) slider = gameObject().GetComponent<Slider>();
  if (Slider* bar = slider.get()) maxWidth = bar->value();
  UpdateDisplay(0);
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const float width = rect ? rect->rect().width : 0.f;
  char line[48];
  std::snprintf(line, sizeof line, "Width: %g", static_cast<double>(width));
  LogDebug(line);
  const GameObject* end = gameObject().FindChild("StarEnd");
  // Local x is measured from the bar's middle: on a bar 400 wide, 33 percent lies at 132 - 200 =
  // -68. Without "StarEnd" the right edge serves as the end.
  const MarkerPlaces places =
      SpreadMarkers({MarkerX(width, ThresholdPercent(LevelData::star1, LevelData::star3)),
                     MarkerX(width, ThresholdPercent(LevelData::star2, LevelData::star3))},
                    end ? end->localPosition().x : width * 0.5f, -width * 0.5f);
  const std::pair<const char*, float> markers[] = {{"Star1", places.star1}, {"Star2", places.star2}};
  for (const auto& [name, x] : markers)
    if (GameObject* marker = gameObject().FindChild(name)) {
      marker->SetLocalPosition({x, marker->localPosition().y});
      marker->z = 0;
    }
}

void ProgressBarScript::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

}  // namespace qv
