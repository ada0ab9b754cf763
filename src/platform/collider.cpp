/*
 * Holds a collider's settings and takes it in and out of the physics world along with the
 * component's life. A new trigger flag, offset or shape is reported to the world through
 * ShapeChanged, while friction and bounciness go straight to the live fixture. Outside a world the
 * setters only store their values.
 */
#include "platform/collider.h"

#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"

namespace qv {

namespace {
// Atomic, so colliders constructed on different threads still get distinct serials.
std::atomic<uint64_t> nextColliderSerial{1};

float NonNegative(float value, const char* what) {
  if (std::isfinite(value) && value >= 0) return value;
  LogWarning(std::string("a collider's ") + what + " must be a number of 0 or more (got " +
             std::to_string(value) + "); 0 is used");
  return 0;
}
}  // namespace

Collider::Collider() : serial_(nextColliderSerial++) {}

Collider::~Collider() {
  // OnDisable / OnDestroy have taken the shape out in every removal path; this only guards against a leak.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = NonNegative(friction, "friction");
  ApplyMaterial();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = NonNegative(bounciness, "bounciness");
  ApplyMaterial();
}

void Collider::ApplyMaterial() {
  if (!fixture_) return;  // a shape built later takes the values then
  fixture_->SetFriction(friction_);
  fixture_->SetRestitution(bounciness_);
  // Contacts mix both sides' materials when they begin; ongoing ones are told of the change.
  for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    // The list belongs to the body, which may carry fixtures of other colliders; their contacts
    // are left alone.
    if (contact->GetFixtureA() != fixture_ && contact->GetFixtureB() != fixture_) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  // A disabled Rigidbody does not count, so the collider is then treated as static.
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::ShapeChanged() {
  // Before the collider has joined a world there is nothing to rebuild.
  if (world_) world_->ColliderChanged(*this);
}

void Collider::OnEnable() {
  PhysicsWorld* world = scene().Service<PhysicsWorld>();
  if (!world) {
    // The flag is shared by all colliders, so a scene without physics gives one warning per run
    // instead of one per collider.
    static bool warned = false;
    if (!warned)
      LogWarning("a collider on \"" + gameObject().name + "\" found no physics world in its scene");
    warned = true;
    return;
  }
  world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace qv
