#include "platform/log.h"
#include "platform/physics_world_impl.h"

// Before a step the simulation takes in what game code changed; after it the objects take the bodies' places.
namespace qv {

void PhysicsWorld::Impl::Flush(bool forStep, float dt) {
  if (!scene) return;
  if (bodiesToCreate) {
    bodiesToCreate = false;
    for (Rigidbody* rb : bodies)
      if (!rb->body_) CreateBody(*rb);
  }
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

void PhysicsWorld::Impl::RebuildDirty() {
  for (size_t i = 0; i < dirty.size(); ++i)
    if (dirty[i]->world_ == &owner) Rebuild(*dirty[i]);
  dirty.clear();
}

// Bodies that game code moved (or whose parent moved) jump to their object's place.
void PhysicsWorld::Impl::SyncBodies() {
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
    if (!rb->parkedShapes_.empty()) parkedPlacesStale = true;
    rb->syncedPosition_ = pose.position;
    rb->syncedRotation_ = pose.rotation;
    rb->bodyPosition_ = FromB2(rb->body_->GetPosition());
    rb->bodyAngle_ = rb->body_->GetAngle();
  }
}

// A static collider whose object moved within its parent, or changed parent, is placed again.
void PhysicsWorld::Impl::SyncStaticColliders() {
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
void PhysicsWorld::Impl::SyncGroups() {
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

// Layers are plain fields on the objects; a changed one makes Box2D ask the contact filter again.
void PhysicsWorld::Impl::Refilter(Collider& c) {
  int layer = c.gameObject().layer;
  if (layer == c.builtLayer_ && !refilterAll) return;
  if (!ValidLayer(layer) && layer != c.builtLayer_)
    LogWarning("the object \"" + c.gameObject().name + "\" has layer " + std::to_string(layer) +
               ", outside 0..31; its colliders act as layer 0");
  c.builtLayer_ = layer;
  c.fixture_->Refilter();
}

void PhysicsWorld::Impl::RefilterChangedLayers() {
  for (Rigidbody* rb : bodies)
    if (rb->body_)
      for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) Refilter(*ColliderOf(f));
  for (Collider* c : simulated) Refilter(*c);
  refilterAll = false;
}

void PhysicsWorld::Impl::WriteBack() {
  parkedPlacesStale = true;  // the step moved the bodies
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

}  // namespace qv
