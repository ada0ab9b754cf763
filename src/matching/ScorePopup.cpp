#include "matching/ScorePopup.h"

#include <algorithm>
#include <vector>

#include "platform/ui.h"

namespace qv {

void ScorePopup::Start() {
  startTime_ = scene().time().time;
  startPosition_ = gameObject().localPosition();
  // Points won at the very edge of the field still read whole: the label is kept inside the screen.
  if (const Canvas* canvas = RootCanvasOf(gameObject())) {
    const float halfWidth = RectTransform::Of(gameObject()).sizeDelta.x / 2;
    const float edge = canvas->canvasSize().x / 2 - halfWidth;
    if (edge > 0) startPosition_.x = std::clamp(startPosition_.x, -edge, edge);
  }
}

void ScorePopup::Update() {
  const float t = std::clamp(static_cast<float>(scene().time().time - startTime_) / life, 0.f, 1.f);
  const float eased = 1 - (1 - t) * (1 - t);
  gameObject().SetLocalPosition(startPosition_ + Vec2{0, rise * eased});
  const float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
  std::vector<Text*> texts;
  gameObject().GetComponentsInChildren(texts);
  for (Text* text : texts) {
    text->color.a = alpha;
    if (text->outline) text->outline->a = alpha;
  }
}

}  // namespace qv
