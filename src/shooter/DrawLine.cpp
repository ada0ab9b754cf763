#include "shooter/DrawLine.h"

#include <string>

#include "field/Grid.h"
#include "flow/mainscript.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "shooter/LinePoint.h"

namespace qv {

std::array<Vec2, 3> DrawLine::waypoints{};

namespace {

constexpr int kIgnoreRaycastLayer = 2;  // the one layer a default line query does not see
constexpr Vec2 kStraightUp{0, 100};
constexpr Vec2 kStartAim{0, 5};

// The bubble waiting in the catapult, if any.
const GameObject* CatapultBubble() {
  const mainscript* controller = mainscript::Instance.get();
  const GameObject* slot = controller ? controller->boxCatapult.get() : nullptr;
  const Grid* cell = slot ? slot->GetComponent<Grid>() : nullptr;
  return cell ? cell->Busy() : nullptr;
}

}  // namespace

void DrawLine::Start() {
  line = gameObject().GetComponent<LineRenderer>();
  const Vec2 origin = gameObject().position();
  Scene& s = scene();
  if (pointer) {
    for (int i = 0; i < kFirstRunDots; ++i)
      pointers.emplace_back(s.Instantiate(pointer, origin, &gameObject()));
    for (int i = 0; i < kBounceRunDots; ++i)
      pointers2.emplace_back(s.Instantiate(pointer, origin, &gameObject()));
  }
  waypoints[0] = origin;
  waypoints[1] = origin + kStartAim;
  PlaceDots();
  HideDots();
}

void DrawLine::Update() {
  const Input* input = scene().Service<Input>();
  if (!input) return;
  if (input->PointerPressed()) draw = true;
  if (input->PointerReleased()) draw = false;
  if (!draw) {
    HideDots();
    return;
  }
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  const Vec2 p = camera->ScreenToWorldPoint(input->pointerPosition());
  const Vec3 now(p, 0);
  startAnim = lastMousePos == now;
  lastMousePos = now;
  Aim(p);
  // A still pointer leaves the dots crawling; a moved one places them afresh. So does a new press: the dots
  // were hidden at the last release, and a press where that release was would otherwise show none.
  if (!startAnim || input->PointerPressed()) PlaceDots();
}

void DrawLine::Aim(Vec2 p) {
  const Vec2 origin = gameObject().position();
  SetLinePoint(0, origin);
  waypoints[0] = origin;
  const Vec2 direction = (p - origin).Normalized();
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics || direction == Vec2{}) return;
  const int borderLayer = physics->NameToLayer("Border");
  const int ballLayer = physics->NameToLayer("Ball");
  const uint32_t defaultLayers = kAllLayers & ~LayerMask(kIgnoreRaycastLayer);
  for (const RaycastHit& hit : physics->RaycastAll(origin, direction, kReach, defaultLayers)) {
    const GameObject& o = *hit.gameObject;
    SetLinePoint(1, hit.point);
    if (o.layer == borderLayer && o.name != "GameOverBorder" && o.name != "borderForRoundedLevels") {
      BounceOffWall(hit.point, p);
      return;
    }
    if (o.layer == ballLayer) {
      waypoints[1] = waypoints[2] = hit.point;
      SetLinePoint(2, hit.point);
      return;
    }
    waypoints[1] = waypoints[2] = origin + direction * kReach;
  }
}

void DrawLine::BounceOffWall(Vec2 hit, Vec2 p) {
  waypoints[1] = waypoints[2] = hit;
  SetLinePoint(1, p);
  addAngle = hit.x < 0 ? -5.f : 185.f;
  const Vec2 back = waypoints[0] - hit;
  const float a = hit.x > 0 ? Angle(back, kStraightUp) : Angle(back, -kStraightUp);
  // Turned clockwise on screen: the bounce run leaves the wall 5 degrees steeper than a mirror would. It is
  // laid from the wall hit, so that it leaves at exactly that angle wherever the wall is met.
  waypoints[2] = hit + Rotate(kStraightUp, -(a + addAngle));
  SetLinePoint(2, waypoints[2]);
}

void DrawLine::PlaceDots() {
  if (const GameObject* bubble = CatapultBubble()) {
    const auto* picture = bubble->GetComponent<SpriteRenderer>();
    Renderer* renderer = scene().Service<Renderer>();
    Color sampled;
    if (picture && renderer && renderer->sprites().SampleColor(picture->sprite, kColourSample, sampled)) {
      col = sampled;
      col.a = 1;
    }
  }
  HideDots();
  PlaceRun(pointers, waypoints[0], waypoints[1], kFirstRunStep);
  PlaceRun(pointers2, waypoints[1], waypoints[2], 1 / kBounceRunSpacing);
}

void DrawLine::PlaceRun(const std::vector<Ref<GameObject>>& dots, Vec2 from, Vec2 to, float dotsPerUnit) {
  const Vec2 direction = (to - from).Normalized();
  const float length = Distance(from, to);
  LinePoint* previous = nullptr;
  for (size_t i = 0; i < dots.size(); ++i) {
    GameObject* dot = dots[i].get();
    const float along = static_cast<float>(i) / dotsPerUnit;
    if (!dot || !(along < length)) continue;
    const Vec2 at = from + direction * along;
    dot->SetActive(true);
    dot->SetPosition(at);
    if (auto* sprite = dot->GetComponent<SpriteRenderer>()) sprite->color = col;
    auto* crawl = dot->GetComponent<LinePoint>();
    if (!crawl) continue;
    crawl->startPoint = crawl->nextPoint = at;
    if (previous) previous->nextPoint = at;
    previous = crawl;
  }
}

void DrawLine::HideDots() {
  for (const auto* run : {&pointers, &pointers2})
    for (const Ref<GameObject>& dot : *run)
      if (GameObject* o = dot.get(); o && o->activeSelf()) o->SetActive(false);
}

void DrawLine::SetLinePoint(int index, Vec2 point) {
  if (LineRenderer* polyline = line.get()) polyline->SetPosition(index, point);
}

}  // namespace qv
