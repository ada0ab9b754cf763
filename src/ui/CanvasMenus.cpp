/*
 * Finds a menu by name among the children of "Canvas" and builds showing, hiding and the
 * visibility test on that one lookup, which gives null without a canvas.
 */
#include "ui/CanvasMenus.h"

namespace qv {

GameObject* CanvasMenu(const Scene& scene, std::string_view name) {
  GameObject* canvas = scene.Find("Canvas");
  return canvas ? canvas->FindChild(name) : nullptr;
}

void SetMenuActive(const Scene& scene, std::string_view name, bool active) {
  if (GameObject* menu = CanvasMenu(scene, name)) menu->SetActive(active);
}

bool MenuShown(const Scene& scene, std::string_view name) {
  const GameObject* menu = CanvasMenu(scene, name);
  return menu && menu->activeInHierarchy();
}

}  // namespace qv
