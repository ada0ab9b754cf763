/*
 * Keeps Collider and Rigidbody components matched to Box2D fixtures and bodies. Adding or changing
 * a component mostly just records it, in the dirty list or through bodiesToCreate, and Flush
 * brings the simulation up to date before a step or a query's sync. A collider ends up either
 * carried by the body on its own object, as a live fixture or a parked shape, or placed in a
 * static group. PhysicsStep flushes, steps Box2D, writes positions back and then delivers
 * contacts; stepping_ is set only around the Box2D step, and components must not be removed during
 * it.
 */
#include "platform/physics.h"

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/physics_world_impl.h"

namespace qv {

// ---- registries, fixtures and bodies ----

void PhysicsWorld::Impl::MarkDirty(Collider& c) {
  // The flag keeps a collider from being queued twice, however often it changes between two
  // flushes.
  if (c.dirty_) return;
  c.dirty_ = true;
  dirty.push_back(&c);
}

void PhysicsWorld::Impl::ForgetSceneIfEmpty() {
  // Once the last component has left, the world may be claimed by another scene; AcceptScene gives
  // it to whichever scene adds the next one.
  if (colliders.empty() && bodies.empty()) scene = nullptr;
}

bool PhysicsWorld::Impl::AcceptScene(Scene& s, const std::string& what) {
  if (!scene) scene = &s;
  if (scene == &s) return true;
  LogError("one physics world serves one scene; the " + what + " stays out of it");
  return false;
}

b2Fixture* PhysicsWorld::Impl::MakeFixture(Collider& c, b2Body& body, const ColliderShape& shape) {
  B2Shape holder;
  b2FixtureDef def;
  def.shape = holder.Make(shape);
  def.density = 1;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.restitutionThreshold = kRestitutionThreshold;
  def.isSensor = c.isTrigger_;
  // The pointer leads from a fixture back to its collider, which contact filtering and RemoveBody
  // rely on.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // UnparkShapes builds the fixture again from this stored shape, without measuring the object
  // anew.
  c.builtShape_ = shape;
  c.builtLayer_ = c.gameObject().layer;
  return body.CreateFixture(&def);
}

// Takes a carried collider's shape off its body.
void PhysicsWorld::Impl::DropCarried(Collider& c) {
  if (!c.carrier_) return;
  // RemoveFromParked reaches the body's own list through carrier_, so it has to run before
  // carrier_ is cleared.
  if (c.parked_) RemoveFromParked(c);
  if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  Rigidbody* carrier = c.carrier_;
  c.carrier_ = nullptr;
  // Box2D recomputes a body's mass when a fixture is destroyed, so the Rigidbody's own mass
  // settings are applied again afterwards.
  carrier->ApplyMass();
}

Rigidbody* PhysicsWorld::Impl::CarrierFor(const Collider& c, const PhysicsWorld& w) {
  Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>();
  // A Rigidbody whose Box2D body does not exist yet does not count as a carrier. Its colliders are
  // marked dirty by CreateBody and move over then.
  return rb && rb->world_ == &w && rb->body_ ? rb : nullptr;
}

void PhysicsWorld::Impl::Rebuild(Collider& c) {
  c.dirty_ = false;
  // The old attachment goes first, since the carrier may have changed or vanished since the last
  // build.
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
  // While the body's shapes are parked, the collider gets no fixture, only a stored shape that the
  // reach test can measure and UnparkShapes can build from.
  if (carrier->shapesParked_) {
    c.builtShape_ = shape;
    AddToParked(c);
    return;
  }
  c.fixture_ = MakeFixture(c, *carrier->body_, shape);
  carrier->ApplyMass();
}

void PhysicsWorld::Impl::Remove(Collider& c) {
  DropCarried(c);
  LeaveGroup(c);
}

void PhysicsWorld::Impl::CreateBody(Rigidbody& rb) {
  GameObject& o = rb.gameObject();
  Pose pose = PoseOf(o);
  b2BodyDef def;
  def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(pose.position);
  // Components hold angles in degrees and Box2D wants radians: 90 becomes about 1.571.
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
  // Forces and impulses gathered before the body existed are handed over once. This follows
  // ApplyMass because Box2D turns an impulse into velocity at once, using the mass the body has at
  // that moment.
  if (rb.pendingForce_ != Vec2{}) rb.body_->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  if (rb.pendingImpulse_ != Vec2{}) rb.body_->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
  rb.pendingForce_ = rb.pendingImpulse_ = {};
  // The object's colliders move onto the new body.
  for (auto& component : o.components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == &owner) MarkDirty(*c);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // The components may outlive the world (the scene is cleared after it): they forget it, and the Box2D world
  // frees every body and shape with itself.
  for (Collider* c : impl_->colliders) {
    // A cleared world_ lets the component join another world, as AddCollider ignores one that
    // still has a world. AddCollider does not reset the other fields, so that happens here; a
    // dirty_ left true would make MarkDirty skip the collider in its new world.
    c->world_ = nullptr;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->carrier_ = nullptr;
    c->parked_ = false;
    c->group_ = nullptr;
    c->proxy_ = -1;
    c->inSquares_ = false;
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
  // Installing twice must not register the system twice, or each frame would step the simulation
  // more than once.
  if (std::find(systems.begin(), systems.end(), this) == systems.end()) scene.AddSystem(this);
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  // A NaN or infinite gravity is ignored and the previous one stays.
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
  // Both rows are written to keep the matrix symmetric: for layers 1 and 3, bit 3 changes in row 1
  // and bit 1 in row 3. If a equals b, both references name the same row and the second write
  // changes nothing.
  ab = collide ? ab | LayerMask(b) : ab & ~LayerMask(b);
  ba = collide ? ba | LayerMask(a) : ba & ~LayerMask(a);
  // Only a real change asks for existing contacts to be filtered again.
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
  // Without this test an empty name would match the first layer that has no name.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
  // The result is a reference, so the answer for an invalid layer needs an object that outlives
  // the call.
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
  // Cleared before Deliver, so that contact callbacks may run queries and remove components.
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
  // The last collider fills the gap, which avoids shifting the list: removing index 1 of 5 moves
  // the one at index 4 to index 1 and updates its worldIndex_. Removing the last one just assigns
  // it to itself.
  list[c.worldIndex_] = list.back();
  list[c.worldIndex_]->worldIndex_ = c.worldIndex_;
  list.pop_back();
  // A pointer left in the dirty list would have the next flush rebuild a collider that is no
  // longer in the world.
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
  // The Box2D body is not made here; until CreateBody runs, body_ stays null and RemoveBody skips
  // the fixture work.
  impl_->bodiesToCreate = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  QV_ASSERT(!stepping_);
  if (rb.body_) {
    // Its shapes go with it; colliders still in the world become static before the next step or query.
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
      // The colliders let go of their fixtures before DestroyBody frees them, and being dirty they
      // are placed anew by the next flush.
      Collider* c = ColliderOf(f);
      c->fixture_ = nullptr;
      c->carrier_ = nullptr;
      impl_->MarkDirty(*c);
    }
    while (!rb.parkedShapes_.empty()) {
      Collider* c = rb.parkedShapes_.back();
      // This call also shortens parkedShapes_, which is what ends the loop, and it still needs
      // carrier_, cleared on the next line.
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
