#include "ui/SceneFadeIn.h"

#include <algorithm>

#include "platform/ui.h"

namespace qv {
namespace {

constexpr int kFadeCanvasOrder = 90;  // over every canvas of a scene, under the ad cards
// The shade's flat colour, a solid rect (a stretched picture would be rasterised at the screen's pixel size).
constexpr Color kShade = Color::Rgb(0x0B0C24);

}  // namespace

void SceneFadeIn::Update() {
  age_ += scene().time().deltaTime;
  const float left = std::clamp(1 - age_ / seconds, 0.f, 1.f);
  if (auto* shade = gameObject().GetComponent<Image>()) shade->color.a = left;
  if (left <= 0) gameObject().SetActive(false);
}

void AddSceneFadeIn(Scene& scene) {
  GameObject& layer = scene.CreateObject("SceneFade");
  layer.AddComponent<Canvas>().sortingOrder = kFadeCanvasOrder;
  GameObject& shade = scene.CreateObject("Shade", &layer);
  RectTransform::Of(shade).Stretch();
  Image& picture = shade.AddComponent<Image>();
  picture.color = kShade;
  picture.raycastTarget = false;
  shade.AddComponent<SceneFadeIn>();
}

}  // namespace qv
