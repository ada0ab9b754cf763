/*
 * Finds the buttons once at the start, then each frame enables or disables them by whether a child
 * of the canvas is open.
 */
#include "ui/HudUnderMenus.h"

#include "ui/MenuAnimator.h"

namespace qv {

bool AnyMenuShown(const Scene& scene) {
  const GameObject* canvas = scene.Find("Canvas");
  if (!canvas) return false;
  for (const GameObject* menu : canvas->children())
    if (MenuOpen(*menu)) return true;
  return false;
}

void HudUnderMenus::Start() {
  std::vector<Button*> found;
  gameObject().GetComponentsInChildren(found, true);
  for (Button* button : found) buttons_.emplace_back(button);
}

void HudUnderMenus::Update() {
  const bool free = !AnyMenuShown(scene());
  // A button that no longer exists is skipped, and SetEnabled runs only when the state changes.
  for (const Ref<Button>& ref : buttons_)
    if (Button* button = ref.get(); button && button->enabled() != free) button->SetEnabled(free);
}

}  // namespace qv
