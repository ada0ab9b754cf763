#pragma once
// `Level`: a numbered level button of the map's level list. When it starts it opens (the lock hidden, the
// number shown) once the level before it has a best score, and lights "Star1" up to the best stars of its
// own level; `StartLevel` does what a click on its map node does.
//
// Level 1 is open from the start, as on the map (no level before it can hold a score), and a closed button
// starts nothing.
#include <cstdint>

#include "platform/scene.h"
#include "platform/ui/text.h"
#include "ui/MenuAnimator.h"

namespace qv {

class Level : public Component {
 public:
  int32_t number = 0;
  Ref<Text> label;
  Ref<GameObject> lockimage;
  // The level click waits until the closing list has gone, so the button's own release no longer counts
  // as a tap on the UI (the profile's level click ignores taps on the UI).
  static constexpr float kClickDelay = MenuAnimator::kHideSeconds + 0.08f;

  bool isOpen() const { return open_; }
  // The profile's level click for this level (the level-start menu opens); nothing while closed.
  void StartLevel();

  // Before the first frame it is shown: the lock, the number and the stars from the store.
  void Start() override;

 private:
  bool open_ = false;
};

}  // namespace qv
