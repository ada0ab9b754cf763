#pragma once
// `SkipHint`: the label that tells the player the end of a won level can be hurried. While the bonus of the
// moves left runs or the result screen's stars are still to come, and a tap would run it fast (the
// "FastForward" help is on and the game runs at normal speed), it shows "Tap to skip"; otherwise nothing.
#include "flow/FastForward.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace qv {

class SkipHint : public Component {
 public:
  Ref<Text> text;  // the label on the same object, looked up when the hint starts

  // Whether a tap would hurry the game now.
  bool Skippable() const;
  // Before the first frame: finds the label and the scene's fast-forward component.
  void Start() override;
  // Every frame: the label follows Skippable.
  void Update() override;

 private:
  Ref<FastForward> fastForward_;
};

}  // namespace qv
