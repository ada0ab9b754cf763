#include "scenes/lives_display.h"

#include "platform/ui.h"
#include "profile/LIFESAddCounter.h"
#include "ui/Counter.h"

namespace qv::scenes {
namespace {

constexpr Color kOutline = Color::Rgb(0x173A66);

Text& DisplayText(Scene& scene, GameObject& parent, const char* name, float size, Vec2 box, Vec2 position) {
  GameObject& o = scene.CreateObject(name, &parent);
  RectTransform& rect = RectTransform::Of(o);
  rect.sizeDelta = box;
  rect.SetAnchoredPosition(position);
  auto& text = o.AddComponent<Text>();
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::White();
  text.outline = kOutline;
  text.outlineWidth = 3;
  return text;
}

}  // namespace

GameObject& BuildLivesDisplay(Scene& scene, GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& display = scene.CreateObject("LivesDisplay", &parent);
  RectTransform& rect = RectTransform::Of(display);
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = anchor;
  rect.sizeDelta = {120, 120};
  rect.SetAnchoredPosition(position);

  GameObject& heart = scene.CreateObject("Heart", &display);
  RectTransform& heartRect = RectTransform::Of(heart);
  heartRect.sizeDelta = {80, 80};
  heartRect.SetAnchoredPosition({0, 18});
  auto& picture = heart.AddComponent<Image>("icon_heart");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  DisplayText(scene, heart, "Lifes", 36, {80, 80}, {0, 0}).gameObject().AddComponent<Counter>();
  DisplayText(scene, display, "LifeTimer", 28, {120, 36}, {0, -40})
      .gameObject()
      .AddComponent<LIFESAddCounter>();
  return display;
}

}  // namespace qv::scenes
