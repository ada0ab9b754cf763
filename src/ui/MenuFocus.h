#pragma once
// `MenuFocus`: the menus from the keyboard or a pad. The arrows (the d-pad, the stick) move a visible focus
// (the focused button grows a little) between the buttons of the menu on top, or of the screen when no menu
// is open (it starts on the main action, the biggest button); Confirm (Enter, Space, a pad's A) presses the
// focused button. On the map with nothing open,
// Confirm opens the level-start menu of the level the chick stands on. Not while a level is in play (the
// keys aim there).
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui/button.h"

namespace qv {

class MenuFocus : public Component {
 public:
  static constexpr float kFocusScale = 1.12f;

  void Update() override;
  // The focused button; null when none.
  Button* focused() const { return focused_.get(); }

 private:
  std::vector<Button*> Candidates() const;
  void Focus(Button* button);
  Button* Step(const std::vector<Button*>& buttons, Vec2 direction) const;

  Ref<Button> focused_;
  Vec2 scaleBefore_{1, 1};
};

}  // namespace qv
