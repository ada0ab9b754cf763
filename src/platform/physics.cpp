#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/assert.h"
#include "platform/log.h"

namespace qv {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D's default (1 unit/s) would let a slow rebound die; restitution acts on any approach faster than this.
constexpr float kRestitutionThreshold = 0.01f;
// Shapes never collapse below this size (an object scaled to 0 keeps a speck of a shape).
constexpr float kSmallestExtent = 0.001f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// An object's world transform, composed exactly as GameObject::position(), rotation() and lossyScale() do, in
// one walk up the parents (and without trigonometry for unrotated parents, the usual case).
struct Pose {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
};

Pose PoseOf(const GameObject& object) {
  Pose pose{object.localPosition(), object.localRotation(), object.localScale()};
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    Vec2 s = o->localScale();
    Vec2 p{pose.position.x * s.x, pose.position.y * s.y};
    float r = o->localRotation();
    if (r != 0) p = Rotate(p, r);
    pose.position = p + o->localPosition();
    pose.rotation += r;
    pose.scale = {pose.scale.x * s.x, pose.scale.y * s.y};
  }
  return pose;
}

Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

// Layers outside 0..31 count as layer 0.
int EffectiveLayer(const Collider& c) {
  int layer = c.gameObject().layer;
  return ValidLayer(layer) ? layer : 0;
}

ColliderShape Clamped(ColliderShape shape) {
  shape.radius = std::max(shape.radius, kSmallestExtent);
  shape.halfSize = {std::max(shape.halfSize.x, kSmallestExtent), std::max(shape.halfSize.y, kSmallestExtent)};
  return shape;
}

// Exact overlap of a circle (world space) with a built shape on a body.
bool CircleOverlaps(const ColliderShape& shape, const b2Transform& xf, Vec2 centre, float radius) {
  Vec2 local = FromB2(b2MulT(xf, ToB2(centre))) - shape.centre;
  if (shape.kind == ColliderShape::Kind::Circle) {
    float reach = radius + shape.radius;
    return local.SqrLength() <= reach * reach;
  }
  Vec2 nearest{std::clamp(local.x, -shape.halfSize.x, shape.halfSize.x),
               std::clamp(local.y, -shape.halfSize.y, shape.halfSize.y)};
  return (local - nearest).SqrLength() <= radius * radius;
}

}  // namespace

// ---- the hidden part: the Box2D world and the registries ----

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
  struct PendingContact {
    Ref<Collider> a, b;
    bool trigger = false;
    Vec2 point, normal;  // normal from a toward b
    Vec2 velocityA, velocityB;
  };

  explicit Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, -9.81f)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
    world.SetAllowSleeping(false);  // a resting body must still notice a collider that moves into it
    for (auto& row : matrix) row = kAllLayers;
    names[0] = "Default";
  }

  PhysicsWorld& owner;
  b2World world;
  Scene* scene = nullptr;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> dirty;
  uint64_t syncedVersion = UINT64_MAX;
  bool refilterAll = false;
  std::array<uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names;
  std::vector<PendingContact> pending;

  // ---- Box2D callbacks (inside Step: read and queue only) ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    int la = EffectiveLayer(*ColliderOf(a)), lb = EffectiveLayer(*ColliderOf(b));
    return (matrix[la] >> lb) & 1u;
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    PendingContact p{ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor()};
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (!p.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = contact->GetManifold()->pointCount;
      b2Vec2 point = n > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
      p.point = FromB2(point);
      p.normal = FromB2(wm.normal);
      p.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(point));
      p.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(point));
    }
    pending.push_back(std::move(p));
  }

  // ---- registries ----
  void MarkDirty(Collider& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirty.push_back(&c);
  }

  void ForgetSceneIfEmpty() {
    if (colliders.empty() && bodies.empty()) scene = nullptr;
  }

  bool AcceptScene(Scene& s, const std::string& what) {
    if (!scene) scene = &s;
    if (scene == &s) return true;
    LogError("one physics world serves one scene; the " + what + " stays out of it");
    return false;
  }

  // Takes the collider's shape off whatever body holds it.
  void DestroyFixture(Collider& c) {
    if (!c.fixture_) return;
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    if (c.carrier_) c.carrier_->ApplyMass();
    c.carrier_ = nullptr;
  }

  void DestroyOwnBody(Collider& c) {
    if (!c.ownBody_) return;
    DestroyFixture(c);
    world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }

  static Rigidbody* CarrierFor(const Collider& c, const PhysicsWorld& w) {
    Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>();
    return rb && rb->world_ == &w && rb->body_ ? rb : nullptr;
  }

  void Rebuild(Collider& c) {
    c.dirty_ = false;
    DestroyFixture(c);
    GameObject& o = c.gameObject();
    Pose pose = PoseOf(o);
    Rigidbody* carrier = CarrierFor(c, owner);
    b2Body* body = nullptr;
    if (carrier) {
      DestroyOwnBody(c);
      body = carrier->body_;
    } else {
      b2Vec2 at = ToB2(pose.position);
      float angle = pose.rotation * kRadiansPerDegree;
      if (!c.ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = at;
        def.angle = angle;
        c.ownBody_ = world.CreateBody(&def);
      } else if (pose.position != c.builtPosition_ || pose.rotation != c.builtRotation_) {
        c.ownBody_->SetTransform(at, angle);
      }
      c.builtPosition_ = pose.position;
      c.builtRotation_ = pose.rotation;
      body = c.ownBody_;
    }
    ColliderShape shape = Clamped(c.ScaledShape(pose.scale));
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
      circle.m_p = ToB2(shape.centre);
      circle.m_radius = shape.radius;
      def.shape = &circle;
    } else {
      box.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.centre), 0);
      def.shape = &box;
    }
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.restitutionThreshold = kRestitutionThreshold;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    c.carrier_ = carrier;
    c.builtScale_ = pose.scale;
    c.builtLayer_ = o.layer;
    c.builtShape_ = shape;
    if (carrier) carrier->ApplyMass();
  }

  void CreateBody(Rigidbody& rb) {
    GameObject& o = rb.gameObject();
    Pose pose = PoseOf(o);
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kRadiansPerDegree;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.fixedRotation_ ? 0 : rb.angularVelocity_ * kRadiansPerDegree;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.bullet = rb.continuous_;
    def.enabled = rb.simulated_;
    def.allowSleep = false;
    rb.body_ = world.CreateBody(&def);
    rb.syncedPosition_ = pose.position;
    rb.syncedRotation_ = pose.rotation;
    rb.syncedScale_ = pose.scale;
    rb.bodyPosition_ = FromB2(rb.body_->GetPosition());
    rb.bodyAngle_ = rb.body_->GetAngle();
    rb.ApplyMass();
    if (rb.pendingForce_ != Vec2{}) rb.body_->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    if (rb.pendingImpulse_ != Vec2{}) rb.body_->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
    rb.pendingForce_ = rb.pendingImpulse_ = {};
    // The object's colliders move onto the new body.
    for (auto& component : o.components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == &owner) MarkDirty(*c);
  }

  // ---- bringing the simulation up to date with the scene ----
  void Flush(bool forStep) {
    if (!scene) return;
    for (Rigidbody* rb : bodies)
      if (!rb->body_) CreateBody(*rb);
    uint64_t version = scene->transformVersion();
    if (version != syncedVersion) {
      SyncBodies();
      SyncStatics();
    }
    // A rebuild may find more work only through CreateBody, which runs above; the list is stable here.
    for (size_t i = 0; i < dirty.size(); ++i)
      if (dirty[i]->world_ == &owner) Rebuild(*dirty[i]);
    dirty.clear();
    syncedVersion = version;
    if (forStep) RefilterChangedLayers();
  }

  // Bodies that game code moved (or whose parent moved) jump to their object's place.
  void SyncBodies() {
    for (Rigidbody* rb : bodies) {
      if (!rb->body_) continue;
      Pose pose = PoseOf(rb->gameObject());
      if (pose.scale != rb->syncedScale_) {
        rb->syncedScale_ = pose.scale;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) MarkDirty(*ColliderOf(f));
      }
      if (pose.position == rb->syncedPosition_ && pose.rotation == rb->syncedRotation_) continue;
      rb->body_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
      rb->syncedPosition_ = pose.position;
      rb->syncedRotation_ = pose.rotation;
      rb->bodyPosition_ = FromB2(rb->body_->GetPosition());
      rb->bodyAngle_ = rb->body_->GetAngle();
    }
  }

  // Colliders without a body follow their object (a moved field container moves every collider under it).
  void SyncStatics() {
    for (Collider* c : colliders) {
      if (!c->ownBody_ || c->dirty_) continue;
      Pose pose = PoseOf(c->gameObject());
      if (pose.scale != c->builtScale_) {
        MarkDirty(*c);
        continue;
      }
      if (pose.position == c->builtPosition_ && pose.rotation == c->builtRotation_) continue;
      c->ownBody_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
      c->builtPosition_ = pose.position;
      c->builtRotation_ = pose.rotation;
    }
  }

  // Layers are plain fields on the objects; a changed one makes Box2D ask the contact filter again.
  void RefilterChangedLayers() {
    for (Collider* c : colliders) {
      if (!c->fixture_) continue;
      int layer = c->gameObject().layer;
      if (layer == c->builtLayer_ && !refilterAll) continue;
      if (!ValidLayer(layer) && layer != c->builtLayer_)
        LogWarning("the object \"" + c->gameObject().name + "\" has layer " + std::to_string(layer) +
                   ", outside 0..31; its colliders act as layer 0");
      c->builtLayer_ = layer;
      c->fixture_->Refilter();
    }
    refilterAll = false;
  }

  // ---- after the step ----
  void WriteBack() {
    for (Rigidbody* rb : bodies) {
      b2Body* b = rb->body_;
      if (!b || !b->IsEnabled()) continue;
      Vec2 p = FromB2(b->GetPosition());
      float angle = b->GetAngle();
      if (p == rb->bodyPosition_ && angle == rb->bodyAngle_) continue;
      GameObject& o = rb->gameObject();
      o.SetPosition(p);
      if (angle != rb->bodyAngle_) {
        float parentRotation = o.parent() ? o.parent()->rotation() : 0;
        o.SetLocalRotation(angle / kRadiansPerDegree - parentRotation);
      }
      Pose pose = PoseOf(o);
      rb->syncedPosition_ = pose.position;
      rb->syncedRotation_ = pose.rotation;
      rb->bodyPosition_ = p;
      rb->bodyAngle_ = angle;
    }
  }

  // A side is told only while both colliders are still in the world (a callback may have switched one off).
  static bool BothInWorld(Collider* self, Collider* other) {
    return self && other && self->inWorld() && other->inWorld() && self->gameObject().activeInHierarchy();
  }

  static void TellSide(const PendingContact& p, bool sideA) {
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

  void Deliver() {
    std::vector<PendingContact> batch;
    batch.swap(pending);
    for (const PendingContact& p : batch) {
      TellSide(p, true);
      TellSide(p, false);
    }
  }

  // ---- queries ----
  struct Candidates : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      return true;
    }
  };

  std::vector<b2Fixture*> FixturesNear(Vec2 centre, float radius) const {
    b2AABB box;
    box.lowerBound = ToB2(centre - Vec2{radius, radius});
    box.upperBound = ToB2(centre + Vec2{radius, radius});
    Candidates candidates;
    world.QueryAABB(&candidates, box);
    return std::move(candidates.found);
  }

  static bool Visible(const Collider& c, uint32_t mask) {
    return (mask & LayerMask(EffectiveLayer(c))) && c.isActiveAndEnabled();
  }

  std::vector<std::pair<Collider*, b2Fixture*>> Overlapping(Vec2 centre, float radius, uint32_t mask) const {
    std::vector<std::pair<Collider*, b2Fixture*>> out;
    for (b2Fixture* f : FixturesNear(centre, radius)) {
      Collider* c = ColliderOf(f);
      if (Visible(*c, mask) && CircleOverlaps(c->builtShape_, f->GetBody()->GetTransform(), centre, radius))
        out.push_back({c, f});
    }
    return out;
  }

  struct RayHits : b2RayCastCallback {
    uint32_t mask = kAllLayers;
    std::vector<std::pair<b2Fixture*, RaycastHit>> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider* c = ColliderOf(fixture);
      if (!Visible(*c, mask)) return -1;
      RaycastHit hit;
      hit.collider = c;
      hit.gameObject = &c->gameObject();
      hit.point = FromB2(point);
      hit.normal = FromB2(normal);
      hit.fraction = fraction;
      hits.push_back({fixture, hit});
      return 1;  // keep going: every collider on the ray is wanted
    }
  };

  // All hits along origin + direction * [0, length]; direction is a unit vector or zero.
  std::vector<RaycastHit> Cast(Vec2 origin, Vec2 direction, float length, uint32_t mask) const {
    RayHits ray;
    ray.mask = mask;
    if (length > 0 && direction != Vec2{})
      world.RayCast(&ray, ToB2(origin), ToB2(origin + direction * length));
    // Box2D does not report a shape the ray starts in; such a collider is hit where the ray begins.
    for (auto& [c, f] : Overlapping(origin, 0, mask)) {
      bool reported = std::any_of(ray.hits.begin(), ray.hits.end(), [&](auto& h) { return h.first == f; });
      if (reported) continue;
      RaycastHit hit;
      hit.collider = c;
      hit.gameObject = &c->gameObject();
      hit.point = origin;
      hit.normal = -direction;
      ray.hits.push_back({f, hit});
    }
    std::vector<RaycastHit> out;
    out.reserve(ray.hits.size());
    for (auto& [f, hit] : ray.hits) {
      hit.distance = hit.fraction * length;
      out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
      if (x.fraction != y.fraction) return x.fraction < y.fraction;
      return x.collider->creationOrder() < y.collider->creationOrder();
    });
    return out;
  }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // The components may outlive the world (the scene is cleared after it): they forget it, and the Box2D world
  // frees every body and shape with itself.
  for (Collider* c : impl_->colliders) {
    c->world_ = nullptr;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->carrier_ = nullptr;
    c->dirty_ = false;
  }
  for (Rigidbody* rb : impl_->bodies) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
  }
}

void PhysicsWorld::Install(Scene& scene) {
  scene.SetService<PhysicsWorld>(this);
  const auto& systems = scene.systems();
  if (std::find(systems.begin(), systems.end(), this) == systems.end()) scene.AddSystem(this);
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!Finite(gravity)) return;
  gravity_ = gravity;
  impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogError("layer collision: layers must be 0..31 (got " + std::to_string(a) + ", " + std::to_string(b) +
             ")");
    return;
  }
  uint32_t& ab = impl_->matrix[static_cast<size_t>(a)];
  uint32_t& ba = impl_->matrix[static_cast<size_t>(b)];
  uint32_t before = ab;
  ab = collide ? ab | LayerMask(b) : ab & ~LayerMask(b);
  ba = collide ? ba | LayerMask(a) : ba & ~LayerMask(a);
  if (ab != before) impl_->refilterAll = true;
}

bool PhysicsWorld::LayerCollides(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (impl_->matrix[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    LogError("layer name \"" + name + "\": layers are 0..31 (got " + std::to_string(layer) + ")");
    return;
  }
  impl_->names[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
  static const std::string none;
  return ValidLayer(layer) ? impl_->names[static_cast<size_t>(layer)] : none;
}

uint32_t PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) mask |= LayerMask(NameToLayer(name));
  return mask;
}

void PhysicsWorld::SyncTransforms() {
  if (!stepping_) impl_->Flush(false);
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (stepping_) return;
  impl_->Flush(true);
  stepping_ = true;
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  impl_->WriteBack();
  impl_->Deliver();
}

size_t PhysicsWorld::colliderCount() const {
  return impl_->colliders.size();
}
size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, uint32_t mask) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return {};
  SyncTransforms();
  std::vector<Collider*> out;
  for (auto& [c, f] : impl_->Overlapping(centre, radius, mask)) out.push_back(c);
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
  return out;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t mask) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return nullptr;
  SyncTransforms();
  Collider* first = nullptr;
  for (auto& [c, f] : impl_->Overlapping(centre, radius, mask))
    if (!first || c->creationOrder() < first->creationOrder()) first = c;
  return first;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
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

// ---- called by the components ----

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  if (!impl_->AcceptScene(c.scene(), "collider on \"" + c.gameObject().name + "\"")) return;
  c.world_ = this;
  c.worldIndex_ = impl_->colliders.size();
  impl_->colliders.push_back(&c);
  impl_->MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  QV_ASSERT(!stepping_);
  impl_->DestroyFixture(c);
  impl_->DestroyOwnBody(c);
  auto& list = impl_->colliders;
  list[c.worldIndex_] = list.back();
  list[c.worldIndex_]->worldIndex_ = c.worldIndex_;
  list.pop_back();
  if (c.dirty_) {
    auto& d = impl_->dirty;
    d.erase(std::remove(d.begin(), d.end(), &c), d.end());
    c.dirty_ = false;
  }
  c.world_ = nullptr;
  impl_->ForgetSceneIfEmpty();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.world_ == this) impl_->MarkDirty(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  if (!impl_->AcceptScene(rb.scene(), "rigidbody on \"" + rb.gameObject().name + "\"")) return;
  rb.world_ = this;
  rb.worldIndex_ = impl_->bodies.size();
  impl_->bodies.push_back(&rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  QV_ASSERT(!stepping_);
  if (rb.body_) {
    // Its shapes go with it; colliders still in the world become static before the next step or query.
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
      Collider* c = ColliderOf(f);
      c->fixture_ = nullptr;
      c->carrier_ = nullptr;
      impl_->MarkDirty(*c);
    }
    impl_->world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  // A body put back later starts at rest, like a new one.
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  rb.pendingForce_ = rb.pendingImpulse_ = {};
  auto& list = impl_->bodies;
  list[rb.worldIndex_] = list.back();
  list[rb.worldIndex_]->worldIndex_ = rb.worldIndex_;
  list.pop_back();
  rb.world_ = nullptr;
  impl_->ForgetSceneIfEmpty();
}

}  // namespace qv
