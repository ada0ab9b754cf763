#pragma once
// The aim guide: while the pointer is held, a dotted line from the launcher toward the finger, stopped by the
// first bubble in the way or bent once at a side wall into a short bounce run. The dots take the colour of
// the catapult bubble and crawl forward along the path. The guide only draws; the flight is the ball's.
//
// It lives on one object at the launch point, with a LineRenderer of three points (its look, and whether it
// shows at all, is the scene's) and 15 + 3 dots made once from `pointer` and then only shown, hidden and
// moved.
#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vec3.h"

namespace qv {

class DrawLine : public Component {
 public:
  // ---- fields, in declaration order ----
  Ref<LineRenderer> line;                  // the guide polyline: points 0, 1, 2
  bool draw = false;                       // the pointer is held
  Color col = Color::White();              // the dots' colour
  float addAngle = 185;                    // turn added to the bounce angle: 185 right wall, -5 left wall
  Template pointer;                        // the dot
  std::vector<Ref<GameObject>> pointers;   // dots of the first run
  std::vector<Ref<GameObject>> pointers2;  // dots of the bounce run
  Vec3 lastMousePos;                       // pointer position of the previous frame
  bool startAnim = false;                  // the pointer did not move since the previous frame
  // Process-wide: [0] launch point, [1] end of the first run (hit point), [2] end of the bounce run.
  static std::array<Vec2, 3> waypoints;

  static constexpr int kFirstRunDots = 15;
  static constexpr int kBounceRunDots = 3;
  static constexpr float kFirstRunStep = 1.5f;      // dot i of the first run sits at i / 1.5 units
  static constexpr float kBounceRunSpacing = 0.5f;  // dot i of the bounce run at i x 0.5 units
  static constexpr float kReach = 10.f;             // how far the guide looks
  // Where the catapult bubble's picture gives the dots their colour: on the body, beside the symbol our
  // bubbles carry in their middle (which would give the symbol's colour instead).
  static constexpr Vec2 kColourSample{0.75f, 0.7f};

  // When the guide starts (its object is in the scene with the launcher): makes the dots, hidden.
  void Start() override;
  // Every frame, after the physics steps: follows the pointer, aims, and places the dots when it moved.
  void Update() override;

  // Colours and places the dots along the two runs of `waypoints` (every other dot hidden).
  void PlaceDots();

 private:
  void Aim(Vec2 p);
  void BounceOffWall(Vec2 hit, Vec2 p);
  void HideDots();
  // Shows dot i at i / dotsPerUnit units from `from` toward `to` while that is short of `to`.
  void PlaceRun(const std::vector<Ref<GameObject>>& dots, Vec2 from, Vec2 to, float dotsPerUnit);
  void SetLinePoint(int index, Vec2 point);
};

}  // namespace qv
