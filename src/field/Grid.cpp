#include "field/Grid.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {

bool Grid::waitForAnim = false;

int Grid::SortingOrderForHeight(float y) {
  const float order = (1.0f / (y + 10.0f)) * 100.0f;
  // At height -10 the formula divides by zero; cells that low (or nearly) draw in front of every other cell
  // instead of turning an infinity into an undefined integer.
  constexpr float kLimit = 1e6f;
  if (!(order < kLimit)) return static_cast<int>(kLimit);
  if (order < -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(std::floor(order));
}

void Grid::SetBusy(GameObject* value) {
  if (value) {
    ball* record = value->GetComponent<ball>();
    if (record && !record->NotSorting) {
      if (auto* sprite = value->GetComponent<SpriteRenderer>()) {
        sprite->sortingOrder =
            value->tag == "centerball" ? kCenterballOrder : SortingOrderForHeight(gameObject().position().y);
      }
      record->mesh = &gameObject();
    }
  }
  busy.Reset(value);
}

namespace {
// A body whose object is named with "ball": a bubble that moves under physics (the shot, a falling bubble).
GameObject* MovingBubble(Collider& other) {
  if (!other.attachedRigidbody()) return nullptr;
  GameObject& o = other.gameObject();
  return o.name.find("ball") != std::string::npos ? &o : nullptr;
}
}  // namespace

void Grid::OnTriggerEnter(Collider& other) {
  if (busy) return;
  if (GameObject* bubble = MovingBubble(other)) SetBusyDirect(bubble);
}

void Grid::OnCollisionEnter(const Collision& collision) {
  if (busy || !collision.collider) return;
  if (GameObject* bubble = MovingBubble(*collision.collider)) SetBusyDirect(bubble);
}

}  // namespace qv
