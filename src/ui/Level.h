#pragma once
// `Level`: a numbered level button. When it starts it opens (its lock image hides and its label shows the
// number) when the map holds the level open (the level before has a star), or, with no map, once the level
// before has a best score; it shows one star child ("Star1".."Star3") per best star of its own level.
// Pressing it does what a tap on that level's map node does: nothing for a level the map holds locked, else
// the profile's level click, which opens the level-start menu.
#include <cstdint>

#include "platform/scene.h"
#include "ui/MenuAnimator.h"

namespace qv {

class Text;

class Level : public Component {
 public:
  int32_t number = 0;
  Ref<Text> label;
  Ref<GameObject> lockimage;
  // The profile's level click ignores a tap through the UI, and a button is UI: the click waits until the
  // press has been seen and a closing menu around the button has gone.
  static constexpr float kClickDelay = MenuAnimator::kHideSeconds + 0.08f;

  // The button: the profile's level click with this number, a moment later.
  void StartLevel();
  // Whether the button opens: the map's lock, or the best score of the level before.
  bool Opens() const;
  // Once, when first shown: the lock, the number and the stars from the store.
  void Start() override;
};

}  // namespace qv
