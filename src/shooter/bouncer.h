#pragma once
// The mover record `bouncer`: one per bubble. It moves the bubble from point to point with the tween service
// and keeps the row offset of the cell the bubble was placed in.
#include <vector>

#include "platform/scene.h"
#include "platform/vec3.h"
#include "shooter/ball_list.h"

namespace qv {

class bouncer : public Component {
 public:
  // ---- fields, in declaration order ----
  Vec3 tempPosition;      // position at the start of the current move
  Vec3 targetPrepare;     // destination of the current move; the position when the component starts
  bool isPaused = false;  // copy of the turn controller's pause flag at start; not read
  bool startBounce = false;
  float startTime = 0;     // game time when the current move started
  float offset = 0;        // horizontal row offset of the bubble's cell (0 or 0.33)
  BallList nearBalls;      // not read by the game flow
  Ref<GameObject> Meshes;  // not read by the game flow
  int countNEarBalls = 0;  // not read by the game flow
  float gameOverBorder = 0;

  // Once, before the bubble's first frame: copies isPaused and gameOverBorder from the turn controller (if
  // there is one) and takes the current position as targetPrepare.
  void Start() override;
  // Every frame: a lost bubble (no parent, fallen to a height of -16 or lower) is removed.
  void Update() override;

  // ---- cell moves (shooter/) ----
  void bounceTo(Vec3 vector3);
  void dropDown();
  // ---- launcher glide (shooter/) ----
  void bounceToCatapult(Vec3 vector3);
  void newBall();
  // ---- colour groups (matching/): the same flood step as ball's ----
  void checkNextNearestColor(BallList& b, int counter);

  // Height at or below which a bubble without a parent counts as lost.
  static constexpr float kLostHeight = -16.f;
};

}  // namespace qv
