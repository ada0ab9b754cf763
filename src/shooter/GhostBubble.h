#pragma once
// The ghost bubble: while the aim guide shows, a faint copy of the catapult bubble sits in the cell the shot
// would snap into if released now. The cell comes from the shot forecast the bot's look-ahead uses (the
// same flight through the side walls and the same cell search), worked out again only when the finger or
// the field has moved. A help the player may switch off ("GhostBubble").
#include "platform/math.h"
#include "platform/scene.h"
#include "shooter/shot_forecast.h"

namespace qv {

class DrawLine;

class GhostBubble : public Component {
 public:
  Ref<DrawLine> guide;     // scene: the aim guide whose pointer it follows
  ShotSurroundings walls;  // scene: the side walls (the rest is read from the level as it stands)
  float alpha = 0.4f;      // how faint the ghost is
  int maxSteps = 200;      // physics steps of flight followed (4 s)

  // Every frame, after the guide has followed the pointer: shows, moves or hides the ghost.
  void LateUpdate() override;

  // Where the shot of the catapult bubble released at the world point `release` would settle, by the
  // forecast; nothing when it would not settle (no bubble ready, a release at the launch line or below, a
  // shot lost at the bottom).
  std::optional<Vec2> ForecastCellFor(Vec2 release) const;

 private:
  void Hide();
  Vec2 lastRelease_{1e9f, 1e9f};
  size_t lastFieldKey_ = 0;
};

}  // namespace qv
