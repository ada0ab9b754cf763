/*
 * Holds the guarded setters of the bubble record and its class-wide firework count.
 */
#include "shooter/ball.h"

#include "platform/physics.h"
#include "platform/render.h"

namespace qv {

int ball::fireworks = 0;

void ball::SetDestroyed(bool value) {
  destroyed = value;
  if (!value) return;  // clearing the mark switches nothing back on
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

void ball::SetHitBug1(int value) {
  // Larger values are dropped, not clamped: writing 5 over 0 leaves 0.
  if (value < 3) HitBug = value;
}

}  // namespace qv
