#include "platform/physics_world_impl.h"

// Lazy bodies: their shapes leave the contact search while nothing they could touch is near.
namespace qv {

void PhysicsWorld::Impl::AddToParked(Collider& c) {
  parkedPlacesStale = true;
  c.parked_ = true;
  c.parkIndex_ = parked.size();
  parked.push_back(&c);
  c.carrier_->parkedShapes_.push_back(&c);
}

void PhysicsWorld::Impl::RemoveFromParked(Collider& c) {
  parkedPlacesStale = true;
  parked[c.parkIndex_] = parked.back();
  parked[c.parkIndex_]->parkIndex_ = c.parkIndex_;
  parked.pop_back();
  auto& own = c.carrier_->parkedShapes_;
  own.erase(std::find(own.begin(), own.end(), &c));
  c.parked_ = false;
}

void PhysicsWorld::Impl::ParkShapes(Rigidbody& rb) {
  rb.shapesParked_ = true;
  while (b2Fixture* f = rb.body_->GetFixtureList()) {
    Collider& c = *ColliderOf(f);
    rb.body_->DestroyFixture(f);
    c.fixture_ = nullptr;
    AddToParked(c);
  }
  rb.ApplyMass();
}

void PhysicsWorld::Impl::UnparkShapes(Rigidbody& rb) {
  rb.shapesParked_ = false;
  while (!rb.parkedShapes_.empty()) {
    Collider& c = *rb.parkedShapes_.back();
    RemoveFromParked(c);
    c.fixture_ = MakeFixture(c, *rb.body_, c.builtShape_);
  }
  rb.ApplyMass();
}

bool PhysicsWorld::Impl::BodyTouching(b2Body& b) {
  for (b2ContactEdge* e = b.GetContactList(); e; e = e->next)
    if (e->contact->IsTouching()) return true;
  return false;
}

// The world bounds of a shape given in a body's frame (a box by its circumscribed circle).
b2AABB PhysicsWorld::Impl::WorldBounds(const ColliderShape& shape, const b2Transform& xf) {
  float extent = shape.kind == ColliderShape::Kind::Circle ? shape.radius : shape.halfSize.Length();
  b2Vec2 centre = b2Mul(xf, ToB2(shape.centre));
  return {centre - b2Vec2(extent, extent), centre + b2Vec2(extent, extent)};
}

// Whether a collider that one of the body's shapes could touch lies within the distance the body may cover
// in two steps, plus a margin: static colliders through their groups, the rest through the simulation.
bool PhysicsWorld::Impl::SomethingWithinReach(Rigidbody& rb, float dt) {
  b2Body& b = *rb.body_;
  uint32_t met = 0;
  b2AABB reach;
  bool any = false;
  auto take = [&](const Collider& c) {
    met |= matrix[static_cast<size_t>(EffectiveLayer(c))];
    b2AABB box = WorldBounds(c.builtShape_, b.GetTransform());
    reach =
        any ? b2AABB{b2Min(reach.lowerBound, box.lowerBound), b2Max(reach.upperBound, box.upperBound)} : box;
    any = true;
  };
  for (Collider* c : rb.parkedShapes_) take(*c);
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) take(*ColliderOf(f));
  if (!any || !met) return false;
  // Along each axis on its own: a bubble falling fast beside a wall is still far from it.
  b2Vec2 v = b.GetLinearVelocity();
  b2Vec2 grow(2 * std::fabs(v.x) * dt + kReachMargin, 2 * std::fabs(v.y) * dt + kReachMargin);
  reach.lowerBound -= grow;
  reach.upperBound += grow;
  for (auto& g : groups)
    if (GroupHasLayerNear(*g, reach, met)) return true;
  struct Near : b2QueryCallback {
    const b2Body* self;
    uint32_t met;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() == self || !((met >> EffectiveLayer(*ColliderOf(f))) & 1u)) return true;
      found = true;
      return false;
    }
  } near;
  near.self = &b;
  near.met = met;
  world.QueryAABB(&near, reach);
  return near.found;
}

// Lazy bodies park their shapes while nothing they could touch is near and they touch nothing, and bring
// them back as soon as something comes within reach; any other body keeps (or gets back) its shapes.
void PhysicsWorld::Impl::UpdateLazyShapes(float dt) {
  for (Rigidbody* rb : bodies) {
    b2Body* b = rb->body_;
    if (!b) continue;
    bool lazy = rb->lazyShapes_ && b->GetType() == b2_dynamicBody && b->IsEnabled();
    if (!lazy) {
      if (rb->shapesParked_) UnparkShapes(*rb);
      continue;
    }
    bool near = SomethingWithinReach(*rb, dt);
    if (near && rb->shapesParked_)
      UnparkShapes(*rb);
    else if (!near && !rb->shapesParked_ && !BodyTouching(*b))
      ParkShapes(*rb);
  }
}

void PhysicsWorld::Impl::PlaceParked() const {
  parkedPlacesStale = false;
  parkedByX.clear();
  widestParked = 0;
  for (Collider* c : parked) {
    const b2AABB box = WorldBounds(c->builtShape_, c->carrier_->body_->GetTransform());
    const b2Vec2 centre = box.GetCenter();
    const float extent = box.GetExtents().x;
    parkedByX.push_back({centre.x, centre.y, extent, c});
    widestParked = std::max(widestParked, extent);
  }
  std::sort(parkedByX.begin(), parkedByX.end(),
            [](const ParkedPlace& a, const ParkedPlace& b) { return a.x < b.x; });
}

}  // namespace qv
