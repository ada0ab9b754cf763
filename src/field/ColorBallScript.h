#pragma once
// The colour of a bubble: its colour value, its picture ("ball_" + the colour's name) and its tag (the name).
#include <string>
#include <vector>

#include "levels/ball_color.h"
#include "platform/scene.h"

namespace qv {

class ColorBallScript : public Component {
 public:
  std::vector<std::string> sprites;  // editor; one picture per colour, named "ball_" + the colour's name
  BallColor mainColor{};             // the bubble's colour

  // mainColor = color; the picture named "ball_" + name becomes the bubble's sprite and the tag becomes the
  // name. A colour without a matching picture leaves picture and tag unchanged.
  void SetColor(BallColor color);
  // Recolours to a colour drawn from the colours in play (the turn controller's census) and stops the
  // animation.
  void ChangeRandomColor();
};

}  // namespace qv
