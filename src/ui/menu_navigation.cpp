/*
 * Finds menus, labels and scenes by name. A missing menu or label is passed over without a word,
 * while a missing scene is replaced by a fallback and logged.
 */
#include "ui/menu_navigation.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/MenuAnimator.h"

namespace qv {

bool ShowCanvasMenu(Scene& scene, std::string_view name) {
  GameObject* menu = CanvasMenu(scene, name);
  if (!menu) return false;
  ShowMenu(*menu);
  return true;
}

void LeaveTo(Scene& scene, const std::string& name) {
  for (const char* candidate : {name.c_str(), "menu", "game"})
    if (scene.HasScene(candidate)) {
      // Compares the characters, not the pointers, since name is a std::string. Asked for "map"
      // where only "game" exists, the loop passes "map" and "menu", warns and loads "game".
      if (candidate != name)
        LogWarning("no scene \"" + name + "\" in this run; going to \"" + candidate + "\"");
      scene.LoadScene(candidate);
      return;
    }
  LogWarning("no scene \"" + name + "\" in this run");
}

bool LevelExists(const Scene& scene, int32_t level) {
  const Resources* resources = scene.Service<Resources>();
  return resources && resources->FilePath("Levels/" + std::to_string(level), ".txt").has_value();
}

// Searches depth first in child order, so a match deep under the first child wins over a direct
// child further on. A child with the right name but no Text does not end the search: its own
// children are still tried. The root's own name is not tested.
Text* FindDescendantText(const GameObject& root, std::string_view name) {
  for (GameObject* child : root.children()) {
    if (child->pendingRemoval()) continue;
    if (child->name == name)
      if (auto* text = child->GetComponent<Text>()) return text;
    if (Text* deeper = FindDescendantText(*child, name)) return deeper;
  }
  return nullptr;
}

void SetDescendantText(const GameObject& root, std::string_view name, const std::string& value) {
  if (Text* text = FindDescendantText(root, name)) text->text = value;
}

void OpenGemShopForShortage(Scene& scene) {
  GameObject* shop = CanvasMenu(scene, "GemsShop");
  if (!shop) return;
  if (auto* controller = shop->GetComponent<AnimationManager>()) {
    controller->BuyGems();
    // Tested after BuyGems, because the routine is to start only on a shop that is active together
    // with its parents.
    if (shop->activeInHierarchy()) controller->StartRoutine(controller->hideTextCoin());
    return;
  }
  ShowMenu(*shop);
}

}  // namespace qv
