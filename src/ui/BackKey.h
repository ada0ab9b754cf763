#pragma once
// `BackKey`: what the back key (Esc on the desktop) does in a scene. With a panel open it closes the top one
// (the result screen goes on as Next does, the continue offer turns into game over, the goal panel starts
// play). Otherwise, in a level it opens the pause panel "MenuSettings" (the level pauses), and on the map and
// the title it opens "ExitGame".
#include "platform/scene.h"

namespace qv {

class BackKey : public Component {
 public:
  // The scene's back key handler; while there is one, it alone answers the back key.
  static Ref<BackKey> Instance;

  // When the scene starts: becomes Instance.
  void Awake() override;
  // Every frame: reacts to a press of the back key.
  void Update() override;
  // When its object is removed: Instance is cleared if it names this one.
  void OnDestroy() override;

 private:
  // Closes the top open panel of "Canvas"; false when none is open.
  bool CloseTopPanel();
  void OpenPanel();
};

}  // namespace qv
