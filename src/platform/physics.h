#pragma once
// 2D physics: a world of bodies and colliders stepped at the fixed physics rate, layer-filtered contacts, and
// overlap and ray queries. Box2D does the simulation; no Box2D type shows through this header.
//
// Set-up: one PhysicsWorld per scene, as a service and a frame system:
//   PhysicsWorld world;  world.Install(scene);   // or scene.SetService<PhysicsWorld>(&world);
//   scene.AddSystem(&world);
//
// Objects carry Collider components (CircleCollider, BoxCollider). A collider on an object with an enabled
// Rigidbody moves with that body; a collider without one is static and follows its object's transform (moved
// parents included), checked before every step and every query. Layers 0..31 live on GameObject::layer; the
// layer collision matrix decides which layers touch, a layer mask which layers a query sees.
//
// Each PhysicsStep: static colliders and bodies moved by game code are brought to their objects' transforms,
// the simulation advances, dynamic and kinematic bodies write their positions back, then the contacts that
// began in that step are delivered: OnCollisionEnter / OnTriggerEnter to every enabled component of both
// objects, once per begin of contact. Nothing changes the simulation while it steps: bodies and shapes
// created, removed, enabled or disabled from callbacks or game code are taken in before the next step or
// query.
//
// Static colliders are grouped by parent: a moved parent moves its group at the cost of one transform, and a
// static collider takes part in the simulation only while a moving body is near it (queries see it always).
// A body with lazy shapes (Rigidbody::SetLazyShapes) does the same the other way round: its colliders join the
// contact search only while something they could touch is near, for crowds that never meet each other.
//
// As in Box2D, a contact needs a dynamic body on at least one side: two static colliders, or a kinematic body
// and a static collider, never touch. Queries see every collider in the world, triggers included.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/box_collider.h"
#include "platform/circle_collider.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace qv {

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// The mask of one layer; 0 for a number outside 0..31 (such as the -1 of an unknown layer name).
constexpr uint32_t LayerMask(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

// A solid contact as one side sees it (Unity-style naming): `collider`, `gameObject` and `rigidbody` are the
// OTHER side's; `otherCollider` is this side's own collider.
struct Collision {
  Collider* collider = nullptr;       // the other side's collider
  Collider* otherCollider = nullptr;  // this side's collider
  GameObject* gameObject = nullptr;   // the other object
  Rigidbody* rigidbody = nullptr;     // the other side's body, or null for a static collider
  Vec2 point;                         // where the shapes touch, world space
  Vec2 normal;                        // unit, pointing from the other collider toward this one
  Vec2 relativeVelocity;              // the other side's velocity minus this side's, just before impact
};

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec2 point;
  Vec2 normal;         // surface normal at the hit; minus the direction when the ray starts inside
  float distance = 0;  // from the origin along the ray
  float fraction = 0;  // distance / ray length, 0..1
};

class PhysicsWorld : public FrameSystem {
 public:
  // Longest ray a query casts; longer (or infinite) distances are cut to it.
  static constexpr float kMaxRayDistance = 1000.f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Registers this world as the scene's physics service and frame system (once). The world and the scene may
  // be destroyed in either order, but a scene must not run frames after its world is gone.
  void Install(Scene& scene);

  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);

  // Layer collision matrix (symmetric; every pair collides until told otherwise).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayerCollides(int layerA, int layerB) const;
  // Layer names. Layer 0 starts as "Default". NameToLayer gives -1 for a name no layer has.
  void SetLayerName(int layer, std::string name);
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  // The mask of all named layers; unknown names add nothing.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  // Queries. They see enabled colliders on active objects whose layer is in the mask, triggers included.
  // Overlaps are exact (circle against circle or box) and come in the order the colliders were created.
  std::vector<Collider*> OverlapCircleAll(Vec2 centre, float radius, uint32_t mask = kAllLayers);
  Collider* OverlapCircle(Vec2 centre, float radius, uint32_t mask = kAllLayers);
  Collider* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers) { return OverlapCircle(point, 0, mask); }
  // Rays: one hit per collider, nearest first; a collider that holds the origin is hit at distance 0.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                     uint32_t mask = kAllLayers);
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                    uint32_t mask = kAllLayers);
  std::vector<RaycastHit> LinecastAll(Vec2 from, Vec2 to, uint32_t mask = kAllLayers);
  std::optional<RaycastHit> Linecast(Vec2 from, Vec2 to, uint32_t mask = kAllLayers);

  // Brings the simulation up to date with the scene (new, changed and moved colliders and bodies). Every step
  // and query does this first; game code never needs to.
  void SyncTransforms();

  // Frame system: one fixed step (see the top of this file).
  void PhysicsStep(float dt) override;

  // True only while the simulation itself advances (inside PhysicsStep, before contacts are delivered).
  bool isStepping() const { return stepping_; }
  size_t colliderCount() const;
  size_t bodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // Called by the components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  std::unique_ptr<Impl> impl_;
  Vec2 gravity_{0, -9.81f};
  bool stepping_ = false;
  Scene* installedIn_ = nullptr;
};

}  // namespace qv
