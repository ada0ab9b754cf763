#pragma once
// The floating points label: it rises a little over its one-second life and fades out in its second half.
// Where points come in quick succession (a pot catching a stream of bubbles, a pop under the praise banner)
// a new label takes the nearest place that covers neither the banner nor a label still shown, inside the
// screen; where there is none, the labels it would cover give way to it.
#include <optional>
#include <vector>

#include "platform/render/rect.h"
#include "platform/scene.h"

namespace qv {

class ScorePopup : public Component {
 public:
  using ListedAs = ScorePopup;  // a new popup finds the others on the scene's list, not among every component
  float rise = 90;              // canvas units over the life
  float life = 1;               // seconds (the popup is removed after it)
  // The part of the label that must stay clear (canvas units): the digits and their outline, not the box.
  Vec2 footprint{220, 80};

  // Before the first frame on the canvas: takes a clear place near where it was put, inside the screen.
  void Start() override;
  // Every frame: moves up and fades its texts.
  void Update() override;

  // The nearest clear centre for a label of `size` wanted at `want` on a canvas `screen` (canvas units,
  // centre origin): the label and its path up by `rise` stay inside the screen and cover none of `taken`.
  // Nothing when every place tried is taken.
  static std::optional<Vec2> ClearPlace(Vec2 want, Vec2 size, float rise, const std::vector<Rect>& taken,
                                        const Rect& screen);

 private:
  // The label's clear area now, from its centre to the top of the path it still has to rise.
  Rect Area() const;
  double startTime_ = 0;
  Vec2 startPosition_;
};

}  // namespace qv
