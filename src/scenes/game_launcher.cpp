/*
 * Sets up the objects a shot starts from and is aimed with, and links them to each other.
 * BuildLauncher makes the three slots before it connects them, since the catapult slot and the
 * turn controller both point at the others. The swap control and the aim guide are built by
 * helpers from the same settings, so slots, guide and walls agree on their positions.
 */
#include "scenes/game_launcher.h"

#include <string>

#include "field/Grid.h"
#include "field/layers.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ChangeButton.h"
#include "shooter/DrawLine.h"
#include "shooter/GhostBubble.h"
#include "shooter/KeyAim.h"
#include "shooter/LinePoint.h"

namespace qv::scenes {
namespace {

constexpr int kControlLayer = 5;           // the swap control: found by the pointer only, touched by nothing
constexpr float kBubbleRadius = 0.3f;      // the shot's solid circle
constexpr float kRingAboveCentre = 0.22f;  // the launcher picture's ring sits this far above its centre
// Slightly more than half the picture's 0.8, so a press just outside its edge still counts.
constexpr float kChangeRadius = 0.45f;
constexpr Vec2 kChangeSize{0.8f, 0.8f};
constexpr Vec2 kDotSize{0.2f, 0.2f};
constexpr float kAimBorderWidth = 0.1f;
constexpr int kLauncherOrder = -1;  // behind the bubbles it holds
constexpr int kHintOrder = 40;
constexpr int kDotOrder = 45;
constexpr int kGhostOrder = 30;  // over the empty cell it shows, under the guide's dots

// Serves as the guide's dot factory: each call makes a new dot, left at its default position for
// the caller to place.
GameObject& MakeAimDot(Scene& scene) {
  GameObject& dot = scene.CreateObject("AimDot");
  auto& sprite = dot.AddComponent<SpriteRenderer>("aim_dot");
  sprite.drawSize = kDotSize;
  sprite.sortingOrder = kDotOrder;
  dot.AddComponent<LinePoint>();
  return dot;
}

Grid& MakeSlot(Scene& scene, const char* name, Vec2 at) {
  GameObject& slot = scene.CreateObject(name);
  slot.SetPosition(at);
  return slot.AddComponent<Grid>();
}

void MakeSwapControl(Scene& scene, const GameSceneSettings& s) {
  if (auto* physics = scene.Service<PhysicsWorld>()) {
    physics->SetLayerName(kControlLayer, "Controls");
    // The loop includes the control's own layer, so no pair is left that could collide.
    for (int layer = 0; layer < kLayerCount; ++layer) physics->SetLayerCollision(kControlLayer, layer, false);
  }
  GameObject& change = scene.CreateObject("Change");
  change.layer = kControlLayer;
  change.SetPosition(s.change);
  auto& picture = change.AddComponent<SpriteRenderer>("swap_button");
  picture.drawSize = kChangeSize;
  auto& area = change.AddComponent<CircleCollider>(kChangeRadius);
  area.SetTrigger(true);
  change.AddComponent<ChangeButton>();
}

// The shot's centre turns this close to a wall's face, so that is where the guide bends its line.
void MakeAimBorders(Scene& scene, const GameSceneSettings& s) {
  const float inner = s.wallInnerX - kBubbleRadius;
  for (float side : {-1.f, 1.f}) {
    GameObject& border = scene.CreateObject(side < 0 ? "AimBorderLeft" : "AimBorderRight");
    border.layer = kBorderLayer;
    // The box is moved outwards by half its width so that its inner face, not its centre, lies at
    // `inner`. With wallInnerX = 4 the face is at 3.7, the centre at 3.75 and the outer face at
    // 3.8.
    border.SetPosition({side * (inner + kAimBorderWidth / 2), 0});
    auto& box = border.AddComponent<BoxCollider>(Vec2{kAimBorderWidth, s.wallHeight});
    box.SetTrigger(true);
  }
}

void MakeAimGuide(Scene& scene, const GameSceneSettings& s) {
  GameObject& guide = scene.CreateObject("AimGuide");
  guide.SetPosition(s.boxCatapult);
  auto& polyline = guide.AddComponent<LineRenderer>();
  // All three points start at the catapult, so the line has no length until they are moved.
  polyline.points.assign(3, s.boxCatapult);
  polyline.SetEnabled(false);  // only the dots show
  auto& line = guide.AddComponent<DrawLine>();
  line.pointer = MakeAimDot;

  GameObject& ghostObject = scene.CreateObject("GhostBubble");
  auto& picture = ghostObject.AddComponent<SpriteRenderer>("ball_blue");
  picture.sortingOrder = kGhostOrder;
  picture.SetEnabled(false);
  auto& ghost = ghostObject.AddComponent<GhostBubble>();
  ghost.guide = &line;
  // The ghost gets the walls' real faces, without the bubble radius that MakeAimBorders takes off.
  ghost.walls.wallInnerX = s.wallInnerX;
  ghost.walls.wallThickness = s.wallThickness;
  ghost.walls.wallHeight = s.wallHeight;
}

}  // namespace

void BuildLauncher(Scene& scene, const GameSceneSettings& s, mainscript& controller) {
  GameObject& launcher = scene.CreateObject("Launcher");
  // Lowered by the ring's offset, so that the ring, not the picture's centre, surrounds the bubble
  // in the catapult slot.
  launcher.SetPosition(s.boxCatapult - Vec2{0, kRingAboveCentre});
  launcher.AddComponent<SpriteRenderer>("launcher").sortingOrder = kLauncherOrder;
  launcher.AddComponent<KeyAim>();  // the keyboard's and a pad's aim

  Grid& catapult = MakeSlot(scene, "boxCatapult", s.boxCatapult);
  Grid& second = MakeSlot(scene, "boxSecond", s.boxSecond);
  Grid& first = MakeSlot(scene, "boxFirst", s.boxFirst);
  // Only the catapult slot is given links to the other two; the controller gets all three.
  catapult.boxSecond = &second.gameObject();
  catapult.boxFirst = &first.gameObject();
  controller.boxCatapult = &catapult.gameObject();
  controller.boxSecond = &second.gameObject();
  controller.boxFirst = &first.gameObject();

  MakeSwapControl(scene, s);
  GameObject& hint = scene.CreateObject("arrows");
  hint.SetPosition(s.arrows);
  hint.AddComponent<SpriteRenderer>("arrows_hint").sortingOrder = kHintOrder;
  // Hidden at first; the controller keeps a reference to show it by.
  hint.SetActive(false);
  controller.arrows = &hint;

  MakeAimBorders(scene, s);
  MakeAimGuide(scene, s);
}

}  // namespace qv::scenes
