/*
 * Finds the colliders that a circle or a ray meets. The public calls turn away unusable input,
 * sync transforms, then hand over to Overlapping or Cast, which search bodies, parked shapes and
 * static groups in turn. The circle or ray is moved into the frame where a shape is kept, and
 * normals are turned back to the world. Cast sorts its hits, so the single-hit calls just take the
 * front one.
 */
#include "platform/physics_world_impl.h"

// Overlap and ray queries: bodies through the simulation, parked shapes one by one, static colliders through
// their groups.
namespace qv {

// Every visible collider overlapping the circle, in no particular order.
std::vector<Collider*> PhysicsWorld::Impl::Overlapping(Vec2 centre, float radius, uint32_t mask) const {
  std::vector<Collider*> out;
  // Colliders on bodies: through the simulation's broad phase.
  struct Near : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      return true;
    }
  } near;
  b2AABB box{ToB2(centre - Vec2{radius, radius}), ToB2(centre + Vec2{radius, radius})};
  world.QueryAABB(&near, box);
  for (b2Fixture* f : near.found) {
    Collider* c = ColliderOf(f);
    // A static collider brought into the simulation has a fixture here too, but no carrier; its
    // group reports it below, so taking it here would list it twice.
    if (!c->carrier_ || !Visible(*c, mask)) continue;
    Vec2 local = FromB2(b2MulT(f->GetBody()->GetTransform(), ToB2(centre)));
    if (CircleOverlaps(c->builtShape_, local, radius)) out.push_back(c);
  }
  // Colliders parked off their lazy bodies.
  ForEachParkedNear(centre, radius, [&](Collider& c) {
    if (!Visible(c, mask)) return;
    Vec2 local = FromB2(b2MulT(c.carrier_->body_->GetTransform(), ToB2(centre)));
    if (CircleOverlaps(c.builtShape_, local, radius)) out.push_back(&c);
  });
  // Static colliders: through their groups' squares (or trees, for a wide query).
  for (auto& g : groups) {
    Vec2 local = g->ToLocal(centre);
    const b2AABB localBox{ToB2(local - Vec2{radius, radius}), ToB2(local + Vec2{radius, radius})};
    // Radius 3 around local (0.5, 0.5) covers squares -3 to 3 on both axes, 49 in all, and is
    // answered here; radius 4 covers -4 to 4, which makes 81, passes the limit of 64 and goes to
    // the tree.
    const bool bySquare = g->squares.ForEachNear(localBox, [&](Collider& c) {
      if (Visible(c, mask) && CircleOverlaps(c.groupShape_, local, radius)) out.push_back(&c);
    });
    if (bySquare) continue;
    struct Found {
      const StaticGroup* group;
      Vec2 centre;
      float radius;
      uint32_t mask;
      std::vector<Collider*>* out;
      bool QueryCallback(int32 proxy) {
        auto* c = static_cast<Collider*>(group->tree.GetUserData(proxy));
        if (Visible(*c, mask) && CircleOverlaps(c->groupShape_, centre, radius)) out->push_back(c);
        return true;
      }
    } callback{g.get(), local, radius, mask, &out};
    g->tree.Query(&callback, localBox);
  }
  return out;
}

// All hits along origin + direction * [0, length]; direction is a unit vector or zero.
std::vector<RaycastHit> PhysicsWorld::Impl::Cast(Vec2 origin, Vec2 direction, float length,
                                                 uint32_t mask) const {
  std::vector<Hit> hits;
  Vec2 end = origin + direction * length;
  // A ray without length skips the casts, as Box2D's tree needs two distinct ends; the overlap
  // test at the origin still runs.
  if (length > 0 && direction != Vec2{}) {
    struct OnBodies : b2RayCastCallback {
      uint32_t mask;
      std::vector<Hit>* hits;
      float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(fixture);
        if (!c->carrier_ || !Visible(*c, mask)) return -1;
        hits->push_back({c, fraction, FromB2(normal)});
        return 1;  // keep going: every collider on the ray is wanted
      }
    } onBodies;
    onBodies.mask = mask;
    onBodies.hits = &hits;
    world.RayCast(&onBodies, ToB2(origin), ToB2(end));
    for (Collider* c : parked) {
      if (!Visible(*c, mask)) continue;
      const b2Transform& xf = c->carrier_->body_->GetTransform();
      // builtShape_ already holds its centre and rotation in the body's frame, hence the identity
      // transform below. Moving and turning keep lengths, so the fraction holds in the world as
      // well; only the normal must be turned back.
      b2RayCastInput input{b2MulT(xf, ToB2(origin)), b2MulT(xf, ToB2(end)), 1};
      B2Shape holder;
      b2RayCastOutput output;
      b2Transform identity;
      identity.SetIdentity();
      if (holder.Make(c->builtShape_)->RayCast(&output, input, identity, 0))
        hits.push_back({c, output.fraction, FromB2(b2Mul(xf.q, output.normal))});
    }
    for (auto& g : groups) {
      struct InGroup {
        const StaticGroup* group;
        uint32_t mask;
        std::vector<Hit>* hits;
        float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
          auto* c = static_cast<Collider*>(group->tree.GetUserData(proxy));
          // Returning maxFraction leaves the ray at full length, so farther colliders are still
          // visited; 0 would end the cast.
          if (!Visible(*c, mask)) return input.maxFraction;
          B2Shape holder;
          b2RayCastOutput output;
          b2Transform identity;
          identity.SetIdentity();
          if (holder.Make(c->groupShape_)->RayCast(&output, input, identity, 0)) {
            Vec2 n = FromB2(output.normal);
            hits->push_back({c, output.fraction, group->rotation != 0 ? Rotate(n, group->rotation) : n});
          }
          return input.maxFraction;
        }
      } inGroup{g.get(), mask, &hits};
      b2RayCastInput input;
      input.p1 = ToB2(g->ToLocal(origin));
      input.p2 = ToB2(g->ToLocal(end));
      input.maxFraction = 1;
      g->tree.RayCast(&inGroup, input);
    }
  }
  // Box2D does not report a shape the ray starts in; such a collider is hit where the ray begins.
  for (Collider* c : Overlapping(origin, 0, mask)) {
    // A collider touching the origin may already be among the hits, for example when the ray
    // starts on its edge, and must not appear twice.
    bool reported = std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
    if (!reported) hits.push_back({c, 0, -direction});
  }
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) {
    RaycastHit hit;
    hit.collider = h.collider;
    hit.gameObject = &h.collider->gameObject();
    hit.fraction = h.fraction;
    hit.distance = h.fraction * length;
    hit.point = h.fraction == 0 ? origin : origin + direction * hit.distance;
    hit.normal = h.normal;
    out.push_back(hit);
  }
  // Equal fractions fall back to creation order, so the result does not hang on the order in which
  // the trees were walked.
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.collider->creationOrder() < y.collider->creationOrder();
  });
  return out;
}
// Sorted by creation because Overlapping's order follows the stores it walks. Radius 0 is allowed
// and asks which colliders hold the point; negative or non-finite input gives an empty list.
std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, uint32_t mask) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return {};
  SyncTransforms();
  std::vector<Collider*> out = impl_->Overlapping(centre, radius, mask);
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
  return out;
}

// Picks the earliest created overlap in one pass, which spares the sort that OverlapCircleAll
// needs.
Collider* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t mask) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return nullptr;
  SyncTransforms();
  Collider* first = nullptr;
  for (Collider* c : impl_->Overlapping(centre, radius, mask))
    if (!first || c->creationOrder() < first->creationOrder()) first = c;
  return first;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  // An infinite distance passes this test and is clamped to kMaxRayDistance below; a negative one
  // becomes 0, which leaves just the colliders over the origin.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return {};
  Vec2 unit = direction.Normalized();
  if (unit == Vec2{}) return {};
  SyncTransforms();
  return impl_->Cast(origin, unit, std::clamp(distance, 0.f, kMaxRayDistance), mask);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

// Unlike RaycastAll with a zero direction, equal ends still give an answer: the length is 0, so
// Cast reports the colliders over that point. A span beyond kMaxRayDistance is cut, and fractions
// then count along the shortened ray.
std::vector<RaycastHit> PhysicsWorld::LinecastAll(Vec2 from, Vec2 to, uint32_t mask) {
  if (!Finite(from) || !Finite(to)) return {};
  SyncTransforms();
  Vec2 span = to - from;
  return impl_->Cast(from, span.Normalized(), std::min(span.Length(), kMaxRayDistance), mask);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec2 from, Vec2 to, uint32_t mask) {
  std::vector<RaycastHit> hits = LinecastAll(from, to, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace qv
