#include "flow/ProgressBarScript.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "levels/level_data.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"

namespace qv {

Ref<ProgressBarScript> ProgressBarScript::Instance;

int ProgressBarScript::ThresholdPercent(int threshold, int star3) {
  if (star3 <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(threshold) * 100) / star3);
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
  const int percents[] = {ThresholdPercent(LevelData::star1, LevelData::star3),
                          ThresholdPercent(LevelData::star2, LevelData::star3)};
  const char* markers[] = {"Star1", "Star2"};
  for (int i = 0; i < 2; ++i)
    if (GameObject* marker = gameObject().FindChild(markers[i])) {
      marker->SetLocalPosition({MarkerX(width, percents[i]), marker->localPosition().y});
      marker->z = 0;
    }
}

void ProgressBarScript::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

}  // namespace qv
