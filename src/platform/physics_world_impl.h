#pragma once
// The inside of the physics world, shared by its source files and by nothing else: the Box2D world, the
// registries of bodies and colliders, the groups of static colliders, and the small shape helpers.
//   physics.cpp                the public calls and the registries (fixtures, rebuilding a collider, bodies)
//   physics_static_groups.cpp  static colliders grouped by parent, brought into the simulation near bodies
//   physics_lazy_shapes.cpp    lazy bodies parking their shapes while nothing is near
//   physics_sync.cpp           bringing the simulation up to date with the scene before a step, and back
//   after physics_contacts.cpp       the contact filter and the contacts queued in a step and delivered after
//   it physics_queries.cpp        overlap and ray queries
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"

namespace qv {

inline constexpr float kRadiansPerDegree = 3.14159265358979f / 180.f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
// Box2D's default (1 unit/s) would let a slow rebound die; restitution acts on any approach faster than this.
inline constexpr float kRestitutionThreshold = 0.01f;
// Shapes never collapse below this size (an object scaled to 0 keeps a speck of a shape).
inline constexpr float kSmallestExtent = 0.001f;

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
inline bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// An object's world transform, composed exactly as GameObject::position(), rotation() and lossyScale() do, in
// one walk up the parents (and without trigonometry for unrotated parents, the usual case).
struct Pose {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
};

inline Pose PoseOf(const GameObject& object) {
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

inline Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

inline bool ValidLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

// Layers outside 0..31 count as layer 0.
inline int EffectiveLayer(const Collider& c) {
  int layer = c.gameObject().layer;
  return ValidLayer(layer) ? layer : 0;
}

inline ColliderShape Clamped(ColliderShape shape) {
  shape.radius = std::max(shape.radius, kSmallestExtent);
  shape.halfSize = {std::max(shape.halfSize.x, kSmallestExtent), std::max(shape.halfSize.y, kSmallestExtent)};
  return shape;
}

// Exact overlap of a circle with a shape, both given in the shape's frame.
inline bool CircleOverlaps(const ColliderShape& shape, Vec2 centre, float radius) {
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
inline b2AABB BoundsOf(const ColliderShape& shape) {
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

inline bool SameSize(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSize == b.halfSize;
}

// ---- static groups ----

// A group's members by the unit squares of the group's frame that their bounds cover, for overlap queries: a
// question about the few bubbles near a point of a field of hundreds looks in a few squares, where the tree
// would walk down many branches. Shapes that cover many squares, or lie far out, stay on a list of their own
// that every query looks at.
struct SquareIndex {
  static constexpr float kSide = 1.0f;
  static constexpr int64_t kMostSquares = 64;  // per shape, and per query (a wider query uses the tree)
  static constexpr float kFarthest = 1e6f;     // beyond this, in squares, a shape counts as large
  static constexpr float kSlack = 1e-3f;       // bounds grown by this: a shape at an edge is still seen

  std::unordered_map<uint64_t, std::vector<Collider*>> squares;
  std::vector<Collider*> large;
  uint64_t queries = 0;

  static uint64_t Key(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  // The squares a box covers; false when it is too wide or too far out to keep by square.
  static bool SquaresOf(const b2AABB& box, int32_t& loX, int32_t& loY, int32_t& hiX, int32_t& hiY) {
    const float lx = std::floor((box.lowerBound.x - kSlack) / kSide),
                ly = std::floor((box.lowerBound.y - kSlack) / kSide);
    const float hx = std::floor((box.upperBound.x + kSlack) / kSide),
                hy = std::floor((box.upperBound.y + kSlack) / kSide);
    if (!(std::fabs(lx) < kFarthest && std::fabs(ly) < kFarthest && std::fabs(hx) < kFarthest &&
          std::fabs(hy) < kFarthest))
      return false;
    loX = static_cast<int32_t>(lx), loY = static_cast<int32_t>(ly);
    hiX = static_cast<int32_t>(hx), hiY = static_cast<int32_t>(hy);
    return (static_cast<int64_t>(hiX) - loX + 1) * (static_cast<int64_t>(hiY) - loY + 1) <= kMostSquares;
  }

  void Add(Collider& c, const b2AABB& bounds);
  void Remove(Collider& c);

  // Calls visit(collider) once for each member whose bounds may overlap the box (in the group's frame);
  // false, having called nothing, when the box is too wide for the squares.
  template <class Visit>
  bool ForEachNear(const b2AABB& box, Visit&& visit) {
    int32_t loX, loY, hiX, hiY;
    if (!SquaresOf(box, loX, loY, hiX, hiY)) return false;
    const uint64_t query = ++queries;
    auto once = [&](Collider* c) {
      if (c->seenByQuery_ == query) return;
      c->seenByQuery_ = query;
      visit(*c);
    };
    for (Collider* c : large) once(c);
    for (int32_t x = loX; x <= hiX; ++x)
      for (int32_t y = loY; y <= hiY; ++y)
        if (auto it = squares.find(Key(x, y)); it != squares.end())
          for (Collider* c : it->second) once(c);
    return true;
  }
};

// The colliders without a body that share a parent (or are roots). Their shapes sit in the group's frame, the
// parent's world position and rotation, in a tree of their own: a moving parent moves them all at the cost of
// one transform, and only those that a moving body comes near take part in the simulation.
struct StaticGroup {
  GameObject* parent = nullptr;  // null: root objects (the group's frame is the world's)
  b2DynamicTree tree;
  SquareIndex squares;  // the same members, for overlap queries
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
  // The parked colliders by the x of their world centres, for the queries: a frame that asks hundreds of
  // questions while hundreds of bubbles fall looks at the few near each, not at every one. Made again on the
  // first query after a step, a moved body or a change of the parked set.
  struct ParkedPlace {
    float x, y;
    float extent;  // half the side of a square around the centre that holds the shape
    Collider* collider;
  };
  mutable std::vector<ParkedPlace> parkedByX;
  mutable float widestParked = 0;
  mutable bool parkedPlacesStale = true;
  bool bodiesToCreate = false;  // a body was added since the last flush
  uint64_t syncedVersion = UINT64_MAX;
  uint64_t stepCount = 0;
  bool refilterAll = false;
  std::array<uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names;
  std::vector<PendingContact> pending;

  // ---- Box2D callbacks (inside Step: read and queue only) ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;

  // ---- registries ----
  void MarkDirty(Collider& c);
  void ForgetSceneIfEmpty();
  bool AcceptScene(Scene& s, const std::string& what);

  // ---- fixtures ----
  b2Fixture* MakeFixture(Collider& c, b2Body& body, const ColliderShape& shape);

  // Takes a carried collider's shape off its body.
  void DropCarried(Collider& c);

  // ---- static colliders in the simulation ----
  void PlaceInSimulation(Collider& c);
  void TakeOutOfSimulation(Collider& c);
  static bool Touching(const Collider& c);

  // ---- lazy shapes ----
  void AddToParked(Collider& c);
  void RemoveFromParked(Collider& c);
  void ParkShapes(Rigidbody& rb);
  void UnparkShapes(Rigidbody& rb);
  static bool BodyTouching(b2Body& b);

  // Calls visit(collider) for each parked collider whose bounds may overlap the circle.
  template <class Visit>
  void ForEachParkedNear(Vec2 centre, float radius, Visit&& visit) const {
    if (parkedPlacesStale) PlaceParked();
    // A little more than the bounds: a shape exactly at the edge is still looked at exactly.
    const float reach = radius + widestParked + kParkedSlack;
    auto first = std::lower_bound(parkedByX.begin(), parkedByX.end(), centre.x - reach,
                                  [](const ParkedPlace& p, float x) { return p.x < x; });
    for (auto it = first; it != parkedByX.end() && it->x <= centre.x + reach; ++it) {
      const float near = radius + it->extent + kParkedSlack;
      if (std::fabs(it->x - centre.x) <= near && std::fabs(it->y - centre.y) <= near) visit(*it->collider);
    }
  }
  static constexpr float kParkedSlack = 1e-3f;
  void PlaceParked() const;

  // The world bounds of a shape given in a body's frame (a box by its circumscribed circle).
  static b2AABB WorldBounds(const ColliderShape& shape, const b2Transform& xf);

  // Whether a collider that one of the body's shapes could touch lies within the distance the body may cover
  // in two steps, plus a margin: static colliders through their groups, the rest through the simulation.
  bool SomethingWithinReach(Rigidbody& rb, float dt);
  bool GroupHasLayerNear(StaticGroup& g, const b2AABB& worldReach, uint32_t layers);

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
  void UpdateLazyShapes(float dt);

  // ---- groups ----
  StaticGroup& GroupFor(GameObject* parent);
  void LeaveGroup(Collider& c);

  // The collider's shape in its group's frame, from its object's local transform and the parent's scale.
  static ColliderShape GroupShape(const Collider& c, const StaticGroup& g);
  void PlaceInGroup(Collider& c);

  // ---- rebuilding ----
  static Rigidbody* CarrierFor(const Collider& c, const PhysicsWorld& w);
  void Rebuild(Collider& c);
  void Remove(Collider& c);
  void CreateBody(Rigidbody& rb);

  // ---- bringing the simulation up to date with the scene ----
  void Flush(bool forStep, float dt);
  void RebuildDirty();

  // Bodies that game code moved (or whose parent moved) jump to their object's place.
  void SyncBodies();

  // A static collider whose object moved within its parent, or changed parent, is placed again.
  void SyncStaticColliders();

  // A moved parent carries its group: one new frame for the queries, new places for the few in the
  // simulation.
  void SyncGroups();

  // Static colliders take part in the simulation only near a moving body: within the reach of its motion this
  // step and a margin. Those left behind go out again once no body has come near for a while and nothing
  // touches them.
  static constexpr float kReachMargin = 0.3f;
  static constexpr uint64_t kStepsKept = 25;

  void BringStaticsNearBodies(float dt);

  // The layers any of the body's colliders meets: a static collider on another layer could never touch it,
  // so it stays out of the simulation (a falling cluster passing the field's cells brings none of them in).
  uint32_t LayersMetBy(b2Body& b) const;
  void Bring(StaticGroup& g, const b2AABB& worldReach, uint32_t layersMet);

  // Layers are plain fields on the objects; a changed one makes Box2D ask the contact filter again.
  void Refilter(Collider& c);
  void RefilterChangedLayers();

  // ---- after the step ----
  void WriteBack();

  // A side is told only while both colliders are still in the world (a callback may have switched one off).
  static bool BothInWorld(Collider* self, Collider* other);
  static void TellSide(const PendingContact& p, bool sideA);
  void Deliver();

  // ---- queries ----
  static bool Visible(const Collider& c, uint32_t mask) {
    return (mask & LayerMask(EffectiveLayer(c))) && c.isActiveAndEnabled();
  }

  // Every visible collider overlapping the circle, in no particular order.
  std::vector<Collider*> Overlapping(Vec2 centre, float radius, uint32_t mask) const;

  struct Hit {
    Collider* collider;
    float fraction;
    Vec2 normal;
  };

  // All hits along origin + direction * [0, length]; direction is a unit vector or zero.
  std::vector<RaycastHit> Cast(Vec2 origin, Vec2 direction, float length, uint32_t mask) const;
};

}  // namespace qv
