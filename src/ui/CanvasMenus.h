#pragma once
// The menus are children of the UI root "Canvas", shown and hidden by name. Hidden menus are not found by the
// scene's lookups (they see active objects only), so these go through the canvas itself.
#include <string_view>

#include "platform/scene.h"

namespace qv {

// The child of "Canvas" with that name, shown or not; null when there is none.
GameObject* CanvasMenu(const Scene& scene, std::string_view name);
// Shows or hides that menu; nothing when it does not exist.
void SetMenuActive(const Scene& scene, std::string_view name, bool active);
bool MenuShown(const Scene& scene, std::string_view name);

}  // namespace qv
