/*
 * Builds the lives widget as a small object tree: a root pinned to the caller's anchor, a heart
 * picture holding the lives label, and a timer label below. Both labels start empty, and their
 * text is left to the attached components.
 */
#include "scenes/lives_display.h"

#include "platform/ui.h"
#include "profile/LIFESAddCounter.h"
#include "scenes/game_scene_parts.h"
#include "ui/Counter.h"

namespace qv::scenes {

GameObject& BuildLivesDisplay(Scene& scene, GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& display = scene.CreateObject("LivesDisplay", &parent);
  RectTransform& rect = RectTransform::Of(display);
  rect.anchorMin = rect.anchorMax = anchor;
  // Pivot equals anchor, so anchor {0, 0.5} with position {40, -4} puts the left edge 40 units
  // inside the parent's.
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
  // The object name tells the Counter what to count, so keep it.
  HudText(scene, heart, "Lifes", "", 36, {80, 80}, {0, 0}, Color::White(), true)
      .gameObject()
      .AddComponent<Counter>();
  HudText(scene, display, "LifeTimer", "", 28, {120, 36}, {0, -40}, Color::White(), true)
      .gameObject()
      .AddComponent<LIFESAddCounter>();
  return display;
}

}  // namespace qv::scenes
