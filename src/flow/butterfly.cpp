/*
 * Flies a butterfly across the field in a straight line and removes it beyond the view's sides or
 * on touching a qualifying ball. Start picks side and height and calls bounceTo, which records
 * both ends and the clock; FixedUpdate interpolates between them, while Update only changes the
 * picture.
 */
#include "flow/butterfly.h"

#include <cmath>

#include "flow/mainscript.h"
#include "platform/collider.h"
#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {
namespace {
constexpr float kArrived = 1;  // it stops moving this close to the end
constexpr int kLowest = -2, kHighest = 4;
}  // namespace

void butterfly::Start() {
  Scene& s = scene();
  if (const mainscript* controller = mainscript::Instance.get()) {
    isPaused = controller->isPaused;
    arcadeMode = controller->arcadeMode;
  }
  const float h = static_cast<float>(s.random().Range(kLowest, kHighest + 1));
  if (revertButterFly == 1) {
    gameObject().SetPosition({kStartX, h});
    gameObject().z = kDepth;
    bounceTo(Vec3(kStartX - kRun, h, 0));
  } else {
    const Vec2 scale = gameObject().localScale();
    // A negative x scale mirrors the picture, matching the negated start and end of this
    // direction.
    gameObject().SetLocalScale({-scale.x, scale.y});
    gameObject().SetPosition({-kStartX, h});
    gameObject().z = kDepth;
    bounceTo(Vec3(-kStartX + kRun, h, 0));
  }
}

void butterfly::bounceTo(Vec3 pos) {
  // The path begins at the position held at this moment, so Start has to place the object before
  // calling.
  tempPosition = Vec3(gameObject().position(), gameObject().z);
  targetPrepare = pos;
  startTime = static_cast<float>(scene().time().time);
  flying_ = true;
}

void butterfly::FixedUpdate() {
  if (flying_ && !isPaused && Distance(gameObject().position(), targetPrepare.xy()) > kArrived) {
    // t is a share of the path, not a distance: the full run would take 1 / speed seconds,
    // whatever its length.
    const float t =
        (static_cast<float>(scene().time().time) - startTime) * (arcadeMode ? kArcadeSpeed : kSpeed);
    gameObject().SetPosition(Lerp(tempPosition.xy(), targetPrepare.xy(), std::clamp(t, 0.f, 1.f)));
  }
  const float x = gameObject().position().x;
  if (x < -kViewHalfWidth || x > kViewHalfWidth) scene().Destroy(gameObject());
}

void butterfly::Update() {
  if (frames.empty()) return;
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!sprite) return;
  // The frame follows scene time, not the butterfly's age, and wraps round: with 3 pictures, step
  // 7 shows picture 1.
  const auto frame = static_cast<size_t>(std::floor(scene().time().time / flapInterval));
  sprite->sprite = frames[frame % frames.size()];
}

void butterfly::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  // Searching back from position 0 can match only at the start, so this tests a prefix: "ball12"
  // passes, "fireball" does not.
  if (o.name.rfind("ball", 0) != 0) return;
  if (const ball* record = o.GetComponent<ball>(); record && record->setTarget) scene().Destroy(gameObject());
}

}  // namespace qv
