#pragma once
// `HideCoinText`, the coin-text component: remembers itself as the run's instance, shows its `WantToHide`
// text for 5 seconds on request, and takes the back key to the title where no menus' back key handler is.
#include "platform/scene.h"

namespace qv {

class HideCoinText : public Component {
 public:
  static Ref<HideCoinText> instance;
  static constexpr double kShownSeconds = 5;

  Ref<GameObject> WantToHide;

  // The text shows for 5 s, then hides.
  Routine hideTextCoin();

  // When it wakes: becomes `instance`.
  void Awake() override;
  // Every frame: the back key loads the title, unless the scene's menus answer it.
  void Update() override;
  // When its object is removed: `instance` is cleared if it names this one.
  void OnDestroy() override;
};

}  // namespace qv
