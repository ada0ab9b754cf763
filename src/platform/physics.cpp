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

// Exact overlap of a circle with a shape, both given in the shape's frame.
bool CircleOverlaps(const ColliderShape& shape, Vec2 centre, float radius) {
  Vec2 local = centre - shape.centre;
  if (shape.kind == ColliderShape::Kind::Circle) {
    float reach = radius + shape.radius;
    return local.SqrLength() <= reach * reach;
  }
  if (shape.rotation != 0) local = Rotate(local, -shape.rotation);
  Vec2 nearest{std::clamp(local.x, -shape.halfSize.x, shape.halfSize.x),
               std::clamp(local.y, -shape.halfSize.y, shape.halfSize.y)};
  return (local - nearest).SqrLength() <= radius * radius;
}

// The bounding box of a shape in its frame.
b2AABB BoundsOf(const ColliderShape& shape) {
  Vec2 extent{shape.radius, shape.radius};
  if (shape.kind == ColliderShape::Kind::Box) {
    float r = shape.rotation * kRadiansPerDegree;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    extent = {c * shape.halfSize.x + s * shape.halfSize.y, s * shape.halfSize.x + c * shape.halfSize.y};
  }
  b2AABB box;
  box.lowerBound = ToB2(shape.centre - extent);
  box.upperBound = ToB2(shape.centre + extent);
  return box;
}

// Box2D's shape for a collider shape (the polygon keeps a reference-free copy, so a holder is passed in).
struct B2Shape {
  b2CircleShape circle;
  b2PolygonShape box;
  const b2Shape* Make(const ColliderShape& shape) {
    if (shape.kind == ColliderShape::Kind::Circle) {
      circle.m_p = ToB2(shape.centre);
      circle.m_radius = shape.radius;
      return &circle;
    }
    box.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.centre), shape.rotation * kRadiansPerDegree);
    return &box;
  }
};

bool SameSize(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSize == b.halfSize;
}

}  // namespace

// ---- static groups ----

// The colliders without a body that share a parent (or are roots). Their shapes sit in the group's frame, the
// parent's world position and rotation, in a tree of their own: a moving parent moves them all at the cost of
// one transform, and only those that a moving body comes near take part in the simulation.
struct StaticGroup {
  GameObject* parent = nullptr;  // null: root objects (the group's frame is the world's)
  b2DynamicTree tree;
  std::vector<Collider*> members;
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  Vec2 bottomLeft, topRight;  // members' bounds in the group's frame
  bool boundsStale = true;

  Vec2 ToWorld(Vec2 local) const { return (rotation != 0 ? Rotate(local, rotation) : local) + position; }
  Vec2 ToLocal(Vec2 world) const {
    return rotation != 0 ? Rotate(world - position, -rotation) : world - position;
  }

  void TakePose(const Pose& pose) {
    position = pose.position;
    rotation = pose.rotation;
    scale = pose.scale;
  }

  // The bounds of a world box in the group's frame.
  b2AABB LocalBox(b2AABB world) const {
    if (rotation == 0)
      return {ToB2(FromB2(world.lowerBound) - position), ToB2(FromB2(world.upperBound) - position)};
    Vec2 lo = FromB2(world.lowerBound), hi = FromB2(world.upperBound);
    Vec2 corners[4] = {ToLocal(lo), ToLocal(hi), ToLocal({lo.x, hi.y}), ToLocal({hi.x, lo.y})};
    b2AABB box{ToB2(corners[0]), ToB2(corners[0])};
    for (Vec2 c : corners) {
      box.lowerBound = b2Min(box.lowerBound, ToB2(c));
      box.upperBound = b2Max(box.upperBound, ToB2(c));
    }
    return box;
  }

  bool MayOverlap(const b2AABB& local) {
    if (boundsStale) {
      boundsStale = false;
      bottomLeft = {1e30f, 1e30f};
      topRight = {-1e30f, -1e30f};
      for (Collider* c : members) {
        b2AABB b = tree.GetFatAABB(c->proxy_);
        bottomLeft = {std::min(bottomLeft.x, b.lowerBound.x), std::min(bottomLeft.y, b.lowerBound.y)};
        topRight = {std::max(topRight.x, b.upperBound.x), std::max(topRight.y, b.upperBound.y)};
      }
    }
    return local.lowerBound.x <= topRight.x && local.upperBound.x >= bottomLeft.x &&
           local.lowerBound.y <= topRight.y && local.upperBound.y >= bottomLeft.y;
  }
};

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
  std::vector<std::unique_ptr<StaticGroup>> groups;  // in order of first use, so that every run is the same
  std::vector<Collider*> simulated;                  // static colliders that are in the simulation now
  std::vector<Collider*> parked;                     // colliders of lazy bodies waiting off their bodies
  uint64_t syncedVersion = UINT64_MAX;
  uint64_t stepCount = 0;
  bool refilterAll = false;
  std::array<uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names;
  std::vector<PendingContact> pending;

  // ---- Box2D callbacks (inside Step: read and queue only) ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    int la = EffectiveLayer(*ColliderOf(a)), lb = EffectiveLayer(*ColliderOf(b));
    return (matrix[static_cast<size_t>(la)] >> lb) & 1u;
  }

  void BeginContact(b2Contact* contact) override {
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

  // ---- fixtures ----
  b2Fixture* MakeFixture(Collider& c, b2Body& body, const ColliderShape& shape) {
    B2Shape holder;
    b2FixtureDef def;
    def.shape = holder.Make(shape);
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.restitutionThreshold = kRestitutionThreshold;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.builtShape_ = shape;
    c.builtLayer_ = c.gameObject().layer;
    return body.CreateFixture(&def);
  }

  // Takes a carried collider's shape off its body.
  void DropCarried(Collider& c) {
    if (!c.carrier_) return;
    if (c.parked_) RemoveFromParked(c);
    if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    Rigidbody* carrier = c.carrier_;
    c.carrier_ = nullptr;
    carrier->ApplyMass();
  }

  // ---- static colliders in the simulation ----
  void PlaceInSimulation(Collider& c) {
    const StaticGroup& g = *c.group_;
    ColliderShape shape = c.groupShape_;
    Vec2 at = g.ToWorld(shape.centre);
    float angle = (g.rotation + shape.rotation) * kRadiansPerDegree;
    shape.centre = {};
    shape.rotation = 0;
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(at);
      def.angle = angle;
      c.ownBody_ = world.CreateBody(&def);
      c.fixture_ = MakeFixture(c, *c.ownBody_, shape);
      c.simIndex_ = simulated.size();
      simulated.push_back(&c);
      return;
    }
    if (!SameSize(shape, c.builtShape_) || c.fixture_->IsSensor() != c.isTrigger_) {
      c.ownBody_->DestroyFixture(c.fixture_);
      c.fixture_ = MakeFixture(c, *c.ownBody_, shape);
    }
    c.ownBody_->SetTransform(ToB2(at), angle);
  }

  void TakeOutOfSimulation(Collider& c) {
    if (!c.ownBody_) return;
    world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.fixture_ = nullptr;
    simulated[c.simIndex_] = simulated.back();
    simulated[c.simIndex_]->simIndex_ = c.simIndex_;
    simulated.pop_back();
  }

  static bool Touching(const Collider& c) {
    for (b2ContactEdge* e = c.ownBody_->GetContactList(); e; e = e->next)
      if (e->contact->IsTouching()) return true;
    return false;
  }

  // ---- lazy shapes ----
  void AddToParked(Collider& c) {
    c.parked_ = true;
    c.parkIndex_ = parked.size();
    parked.push_back(&c);
    c.carrier_->parkedShapes_.push_back(&c);
  }

  void RemoveFromParked(Collider& c) {
    parked[c.parkIndex_] = parked.back();
    parked[c.parkIndex_]->parkIndex_ = c.parkIndex_;
    parked.pop_back();
    auto& own = c.carrier_->parkedShapes_;
    own.erase(std::find(own.begin(), own.end(), &c));
    c.parked_ = false;
  }

  void ParkShapes(Rigidbody& rb) {
    rb.shapesParked_ = true;
    while (b2Fixture* f = rb.body_->GetFixtureList()) {
      Collider& c = *ColliderOf(f);
      rb.body_->DestroyFixture(f);
      c.fixture_ = nullptr;
      AddToParked(c);
    }
    rb.ApplyMass();
  }

  void UnparkShapes(Rigidbody& rb) {
    rb.shapesParked_ = false;
    while (!rb.parkedShapes_.empty()) {
      Collider& c = *rb.parkedShapes_.back();
      RemoveFromParked(c);
      c.fixture_ = MakeFixture(c, *rb.body_, c.builtShape_);
    }
    rb.ApplyMass();
  }

  static bool BodyTouching(b2Body& b) {
    for (b2ContactEdge* e = b.GetContactList(); e; e = e->next)
      if (e->contact->IsTouching()) return true;
    return false;
  }

  // The world bounds of a shape given in a body's frame (a box by its circumscribed circle).
  static b2AABB WorldBounds(const ColliderShape& shape, const b2Transform& xf) {
    float extent = shape.kind == ColliderShape::Kind::Circle ? shape.radius : shape.halfSize.Length();
    b2Vec2 centre = b2Mul(xf, ToB2(shape.centre));
    return {centre - b2Vec2(extent, extent), centre + b2Vec2(extent, extent)};
  }

  // Whether a collider that one of the body's shapes could touch lies within the distance the body may cover
  // in two steps, plus a margin: static colliders through their groups, the rest through the simulation.
  bool SomethingWithinReach(Rigidbody& rb, float dt) {
    b2Body& b = *rb.body_;
    uint32_t met = 0;
    b2AABB reach;
    bool any = false;
    auto take = [&](const Collider& c) {
      met |= matrix[static_cast<size_t>(EffectiveLayer(c))];
      b2AABB box = WorldBounds(c.builtShape_, b.GetTransform());
      reach = any ? b2AABB{b2Min(reach.lowerBound, box.lowerBound), b2Max(reach.upperBound, box.upperBound)} : box;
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

  bool GroupHasLayerNear(StaticGroup& g, const b2AABB& worldReach, uint32_t layers) {
    bool found = false;
    ForEachInGroupNear(g, worldReach, layers, [&](Collider&) {
      found = true;
      return false;
    });
    return found;
  }

  // Calls visit(collider) for the group's colliders on the given layers whose boxes overlap the world box,
  // until it returns false.
  template <class Visit>
  static void ForEachInGroupNear(StaticGroup& g, const b2AABB& worldReach, uint32_t layers, Visit&& visit) {
    b2AABB local = g.LocalBox(worldReach);
    if (!g.MayOverlap(local)) return;
    struct Found {
      const b2DynamicTree* tree;
      uint32_t layers;
      Visit& visit;
      bool QueryCallback(int32 proxy) {
        auto* c = static_cast<Collider*>(tree->GetUserData(proxy));
        return !((layers >> EffectiveLayer(*c)) & 1u) || visit(*c);
      }
    } callback{&g.tree, layers, visit};
    g.tree.Query(&callback, local);
  }

  // Lazy bodies park their shapes while nothing they could touch is near and they touch nothing, and bring
  // them back as soon as something comes within reach; any other body keeps (or gets back) its shapes.
  void UpdateLazyShapes(float dt) {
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

  // ---- groups ----
  StaticGroup& GroupFor(GameObject* parent) {
    for (auto& g : groups)
      if (g->parent == parent) return *g;
    groups.push_back(std::make_unique<StaticGroup>());
    StaticGroup& g = *groups.back();
    g.parent = parent;
    if (parent) g.TakePose(PoseOf(*parent));
    return g;
  }

  void LeaveGroup(Collider& c) {
    if (!c.group_) return;
    TakeOutOfSimulation(c);
    StaticGroup& g = *c.group_;
    g.tree.DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    g.members[c.groupIndex_] = g.members.back();
    g.members[c.groupIndex_]->groupIndex_ = c.groupIndex_;
    g.members.pop_back();
    g.boundsStale = true;
    c.group_ = nullptr;
    if (g.members.empty())
      groups.erase(std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.get() == &g; }));
  }

  // The collider's shape in its group's frame, from its object's local transform and the parent's scale.
  static ColliderShape GroupShape(const Collider& c, const StaticGroup& g) {
    const GameObject& o = c.gameObject();
    Vec2 ls = o.localScale();
    ColliderShape shape = Clamped(c.ScaledShape({ls.x * g.scale.x, ls.y * g.scale.y}));
    Vec2 offset{c.offset().x * ls.x, c.offset().y * ls.y};
    Vec2 inParent = (o.localRotation() != 0 ? Rotate(offset, o.localRotation()) : offset) + o.localPosition();
    shape.centre = {inParent.x * g.scale.x, inParent.y * g.scale.y};
    shape.rotation = o.localRotation();
    return shape;
  }

  void PlaceInGroup(Collider& c) {
    GameObject& o = c.gameObject();
    StaticGroup& g = GroupFor(o.parent());
    if (c.group_ != &g) {
      LeaveGroup(c);
      c.group_ = &g;
      c.groupIndex_ = g.members.size();
      g.members.push_back(&c);
    }
    c.groupShape_ = GroupShape(c, g);
    c.builtLocalPosition_ = o.localPosition();
    c.builtLocalRotation_ = o.localRotation();
    c.builtLocalScale_ = o.localScale();
    b2AABB box = BoundsOf(c.groupShape_);
    if (c.proxy_ < 0)
      c.proxy_ = g.tree.CreateProxy(box, &c);
    else
      g.tree.MoveProxy(c.proxy_, box, b2Vec2_zero);
    g.boundsStale = true;
    if (c.ownBody_) PlaceInSimulation(c);
  }

  // ---- rebuilding ----
  static Rigidbody* CarrierFor(const Collider& c, const PhysicsWorld& w) {
    Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>();
    return rb && rb->world_ == &w && rb->body_ ? rb : nullptr;
  }

  void Rebuild(Collider& c) {
    c.dirty_ = false;
    DropCarried(c);
    Rigidbody* carrier = CarrierFor(c, owner);
    if (!carrier) {
      PlaceInGroup(c);
      return;
    }
    LeaveGroup(c);
    Pose pose = PoseOf(c.gameObject());
    ColliderShape shape = Clamped(c.ScaledShape(pose.scale));
    c.carrier_ = carrier;
    if (carrier->shapesParked_) {
      c.builtShape_ = shape;
      AddToParked(c);
      return;
    }
    c.fixture_ = MakeFixture(c, *carrier->body_, shape);
    carrier->ApplyMass();
  }

  void Remove(Collider& c) {
    DropCarried(c);
    LeaveGroup(c);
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
    // A new lazy body starts with its shapes parked: the first step brings them in if anything is near.
    rb.shapesParked_ = rb.lazyShapes_ && def.type == b2_dynamicBody && def.enabled;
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
  void Flush(bool forStep, float dt) {
    if (!scene) return;
    for (Rigidbody* rb : bodies)
      if (!rb->body_) CreateBody(*rb);
    uint64_t version = scene->transformVersion();
    bool moved = version != syncedVersion;
    if (moved) {
      SyncBodies();
      SyncStaticColliders();
    }
    // Colliders that changed parent leave their old group first: that parent may be gone already.
    RebuildDirty();
    if (moved) {
      SyncGroups();
      RebuildDirty();
    }
    syncedVersion = version;
    if (forStep) {
      ++stepCount;
      UpdateLazyShapes(dt);
      BringStaticsNearBodies(dt);
      RefilterChangedLayers();
    }
  }

  void RebuildDirty() {
    for (size_t i = 0; i < dirty.size(); ++i)
      if (dirty[i]->world_ == &owner) Rebuild(*dirty[i]);
    dirty.clear();
  }

  // Bodies that game code moved (or whose parent moved) jump to their object's place.
  void SyncBodies() {
    for (Rigidbody* rb : bodies) {
      if (!rb->body_) continue;
      Pose pose = PoseOf(rb->gameObject());
      if (pose.scale != rb->syncedScale_) {
        rb->syncedScale_ = pose.scale;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) MarkDirty(*ColliderOf(f));
        for (Collider* c : rb->parkedShapes_) MarkDirty(*c);
      }
      if (pose.position == rb->syncedPosition_ && pose.rotation == rb->syncedRotation_) continue;
      rb->body_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
      rb->syncedPosition_ = pose.position;
      rb->syncedRotation_ = pose.rotation;
      rb->bodyPosition_ = FromB2(rb->body_->GetPosition());
      rb->bodyAngle_ = rb->body_->GetAngle();
    }
  }

  // A static collider whose object moved within its parent, or changed parent, is placed again.
  void SyncStaticColliders() {
    for (Collider* c : colliders) {
      if (!c->group_ || c->dirty_) continue;
      const GameObject& o = c->gameObject();
      if (o.parent() != c->group_->parent || o.localPosition() != c->builtLocalPosition_ ||
          o.localRotation() != c->builtLocalRotation_ || o.localScale() != c->builtLocalScale_)
        MarkDirty(*c);
    }
  }

  // A moved parent carries its group: one new frame for the queries, new places for the few in the
  // simulation.
  void SyncGroups() {
    for (auto& owned : groups) {
      StaticGroup& g = *owned;
      if (!g.parent) continue;
      Pose pose = PoseOf(*g.parent);
      if (pose.scale != g.scale) {
        g.TakePose(pose);
        for (Collider* c : g.members) MarkDirty(*c);
        continue;
      }
      if (pose.position == g.position && pose.rotation == g.rotation) continue;
      g.TakePose(pose);
      for (Collider* c : g.members)
        if (c->ownBody_ && !c->dirty_) PlaceInSimulation(*c);
    }
  }

  // Static colliders take part in the simulation only near a moving body: within the reach of its motion this
  // step and a margin. Those left behind go out again once no body has come near for a while and nothing
  // touches them.
  static constexpr float kReachMargin = 0.3f;
  static constexpr uint64_t kStepsKept = 25;

  void BringStaticsNearBodies(float dt) {
    for (Rigidbody* rb : bodies) {
      b2Body* b = rb->body_;
      if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->GetFixtureList()) continue;
      b2AABB reach;
      bool first = true;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
        reach =
            first ? box
                  : b2AABB{b2Min(reach.lowerBound, box.lowerBound), b2Max(reach.upperBound, box.upperBound)};
        first = false;
      }
      float grow = 2 * b->GetLinearVelocity().Length() * dt + kReachMargin;
      reach.lowerBound -= b2Vec2(grow, grow);
      reach.upperBound += b2Vec2(grow, grow);
      for (auto& g : groups) Bring(*g, reach, LayersMetBy(*b));
    }
    for (size_t i = 0; i < simulated.size();) {
      Collider& c = *simulated[i];
      if (c.neededAt_ + kStepsKept < stepCount && !Touching(c))
        TakeOutOfSimulation(c);  // the last one takes this place
      else
        ++i;
    }
  }

  // The layers any of the body's colliders meets: a static collider on another layer could never touch it,
  // so it stays out of the simulation (a falling cluster passing the field's cells brings none of them in).
  uint32_t LayersMetBy(b2Body& b) const {
    uint32_t met = 0;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
      met |= matrix[static_cast<size_t>(EffectiveLayer(*ColliderOf(f)))];
    return met;
  }

  void Bring(StaticGroup& g, const b2AABB& worldReach, uint32_t layersMet) {
    // Collected first: placing a collider in the simulation must not happen inside the tree's query.
    std::vector<Collider*> found;
    ForEachInGroupNear(g, worldReach, layersMet, [&](Collider& c) {
      found.push_back(&c);
      return true;
    });
    for (Collider* c : found) {
      c->neededAt_ = stepCount;
      if (!c->ownBody_) PlaceInSimulation(*c);
    }
  }

  // Layers are plain fields on the objects; a changed one makes Box2D ask the contact filter again.
  void Refilter(Collider& c) {
    int layer = c.gameObject().layer;
    if (layer == c.builtLayer_ && !refilterAll) return;
    if (!ValidLayer(layer) && layer != c.builtLayer_)
      LogWarning("the object \"" + c.gameObject().name + "\" has layer " + std::to_string(layer) +
                 ", outside 0..31; its colliders act as layer 0");
    c.builtLayer_ = layer;
    c.fixture_->Refilter();
  }

  void RefilterChangedLayers() {
    for (Rigidbody* rb : bodies)
      if (rb->body_)
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) Refilter(*ColliderOf(f));
    for (Collider* c : simulated) Refilter(*c);
    refilterAll = false;
  }

  // ---- after the step ----
  void WriteBack() {
    uint64_t before = scene ? scene->transformVersion() : 0;
    bool movedAParent = false;
    for (Rigidbody* rb : bodies) {
      b2Body* b = rb->body_;
      if (!b || !b->IsEnabled()) continue;
      Vec2 p = FromB2(b->GetPosition());
      float angle = b->GetAngle();
      if (p == rb->bodyPosition_ && angle == rb->bodyAngle_) continue;
      GameObject& o = rb->gameObject();
      movedAParent = movedAParent || !o.children().empty();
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
    // Only the bodies moved, and they already agree with their objects: the next sync need not look at the
    // static colliders (unless one of them hangs under a moved body).
    if (scene && before == syncedVersion && !movedAParent) syncedVersion = scene->transformVersion();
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
  static bool Visible(const Collider& c, uint32_t mask) {
    return (mask & LayerMask(EffectiveLayer(c))) && c.isActiveAndEnabled();
  }

  // Every visible collider overlapping the circle, in no particular order.
  std::vector<Collider*> Overlapping(Vec2 centre, float radius, uint32_t mask) const {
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
      if (!c->carrier_ || !Visible(*c, mask)) continue;
      Vec2 local = FromB2(b2MulT(f->GetBody()->GetTransform(), ToB2(centre)));
      if (CircleOverlaps(c->builtShape_, local, radius)) out.push_back(c);
    }
    // Colliders parked off their lazy bodies.
    for (Collider* c : parked) {
      if (!Visible(*c, mask)) continue;
      Vec2 local = FromB2(b2MulT(c->carrier_->body_->GetTransform(), ToB2(centre)));
      if (CircleOverlaps(c->builtShape_, local, radius)) out.push_back(c);
    }
    // Static colliders: through their groups.
    for (auto& g : groups) {
      Vec2 local = g->ToLocal(centre);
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
      g->tree.Query(&callback,
                    b2AABB{ToB2(local - Vec2{radius, radius}), ToB2(local + Vec2{radius, radius})});
    }
    return out;
  }

  struct Hit {
    Collider* collider;
    float fraction;
    Vec2 normal;
  };

  // All hits along origin + direction * [0, length]; direction is a unit vector or zero.
  std::vector<RaycastHit> Cast(Vec2 origin, Vec2 direction, float length, uint32_t mask) const {
    std::vector<Hit> hits;
    Vec2 end = origin + direction * length;
    if (length > 0 && direction != Vec2{}) {
      struct OnBodies : b2RayCastCallback {
        uint32_t mask;
        std::vector<Hit>* hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal,
                            float fraction) override {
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
    c->parked_ = false;
    c->group_ = nullptr;
    c->proxy_ = -1;
    c->dirty_ = false;
  }
  for (Rigidbody* rb : impl_->bodies) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->shapesParked_ = false;
    rb->parkedShapes_.clear();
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
  if (!stepping_) impl_->Flush(false, 0);
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (stepping_) return;
  impl_->Flush(true, dt);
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
  std::vector<Collider*> out = impl_->Overlapping(centre, radius, mask);
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
  return out;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t mask) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return nullptr;
  SyncTransforms();
  Collider* first = nullptr;
  for (Collider* c : impl_->Overlapping(centre, radius, mask))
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
  impl_->Remove(c);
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
    while (!rb.parkedShapes_.empty()) {
      Collider* c = rb.parkedShapes_.back();
      impl_->RemoveFromParked(*c);
      c->carrier_ = nullptr;
      impl_->MarkDirty(*c);
    }
    rb.shapesParked_ = false;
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
