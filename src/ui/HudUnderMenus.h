#pragma once
// `HudUnderMenus`: the map's HUD lies under the menus. While any menu of "Canvas" shows (the level-start
// menu, a shop, the level list), the HUD's buttons take no press, so a pick cannot land on a screen the open
// menu would then ignore (the level list opened over the level-start menu picked levels in silence).
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace qv {

class HudUnderMenus : public Component {
 public:
  // Before the first frame: finds the HUD's buttons.
  void Start() override;
  // Every frame: the buttons take presses exactly while no menu shows.
  void Update() override;

 private:
  std::vector<Ref<Button>> buttons_;
};

// Whether any child of "Canvas" (a menu) is open (not on its way out).
bool AnyMenuShown(const Scene& scene);

}  // namespace qv
