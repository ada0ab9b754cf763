#include "platform/physics_world_impl.h"

// Contacts: filtered by layer and queued inside the step, delivered to the components after it.
namespace qv {

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  int la = EffectiveLayer(*ColliderOf(a)), lb = EffectiveLayer(*ColliderOf(b));
  return (matrix[static_cast<size_t>(la)] >> lb) & 1u;
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  PendingContact p{ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor()};
  if (!p.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 point = n > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    p.point = FromB2(point);
    p.normal = FromB2(wm.normal);
    p.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
    p.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
  }
  pending.push_back(std::move(p));
}

// A side is told only while both colliders are still in the world (a callback may have switched one off).
bool PhysicsWorld::Impl::BothInWorld(Collider* self, Collider* other) {
  return self && other && self->inWorld() && other->inWorld() && self->gameObject().activeInHierarchy();
}

void PhysicsWorld::Impl::TellSide(const PendingContact& p, bool sideA) {
  Collider* self = sideA ? p.a.get() : p.b.get();
  Collider* other = sideA ? p.b.get() : p.a.get();
  if (!BothInWorld(self, other)) return;
  GameObject& object = self->gameObject();
  Collision collision;
  if (!p.trigger) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.gameObject = &other->gameObject();
    collision.rigidbody = other->attachedRigidbody();
    collision.point = p.point;
    collision.normal = sideA ? -p.normal : p.normal;
    collision.relativeVelocity = sideA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
  }
  // Components added by a callback wait for the next contact.
  size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component* component = object.components()[i].get();
    if (!component->isActiveAndEnabled()) continue;
    if (p.trigger)
      component->OnTriggerEnter(*other);
    else
      component->OnCollisionEnter(collision);
  }
}

void PhysicsWorld::Impl::Deliver() {
  std::vector<PendingContact> batch;
  batch.swap(pending);
  for (const PendingContact& p : batch) {
    TellSide(p, true);
    TellSide(p, false);
  }
}

}  // namespace qv
