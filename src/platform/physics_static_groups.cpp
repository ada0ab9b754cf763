/*
 * Keeps static colliders in groups that share a parent's frame, and gives those near dynamic
 * bodies a static Box2D body of their own. PlaceInGroup works out a shape in the group's frame and
 * enters it in the tree and the squares. Before a step, BringStaticsNearBodies searches the groups
 * around the bodies, and Bring stamps what it finds with the step count, so that colliders with an
 * old stamp can leave again.
 */
#include "platform/physics_world_impl.h"

// Static colliders grouped by parent, and their places in the simulation near moving bodies.
namespace qv {

// Needs a current groupShape_ and group pose. Centre and rotation go into the body and the fixture
// stays centred, so a later move is just a SetTransform. With the group at (10, 0), unrotated, a
// shape centred at (2, 1) gets a body at (12, 1).
void PhysicsWorld::Impl::PlaceInSimulation(Collider& c) {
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
  // Replacing a fixture destroys its contacts, so it happens only when the size, kind or trigger
  // flag differs.
  if (!SameSize(shape, c.builtShape_) || c.fixture_->IsSensor() != c.isTrigger_) {
    c.ownBody_->DestroyFixture(c.fixture_);
    c.fixture_ = MakeFixture(c, *c.ownBody_, shape);
  }
  c.ownBody_->SetTransform(ToB2(at), angle);
}

void PhysicsWorld::Impl::TakeOutOfSimulation(Collider& c) {
  if (!c.ownBody_) return;
  world.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.fixture_ = nullptr;
  // The last entry fills the gap and learns its new index: taking A out of [A, B, C] leaves [C,
  // B], with C at 0. This also holds when c is itself the last.
  simulated[c.simIndex_] = simulated.back();
  simulated[c.simIndex_]->simIndex_ = c.simIndex_;
  simulated.pop_back();
}

bool PhysicsWorld::Impl::Touching(const Collider& c) {
  for (b2ContactEdge* e = c.ownBody_->GetContactList(); e; e = e->next)
    if (e->contact->IsTouching()) return true;
  return false;
}

bool PhysicsWorld::Impl::GroupHasLayerNear(StaticGroup& g, const b2AABB& worldReach, uint32_t layers) {
  bool found = false;
  ForEachInGroupNear(g, worldReach, layers, [&](Collider&) {
    found = true;
    return false;
  });
  return found;
}

void SquareIndex::Add(Collider& c, const b2AABB& bounds) {
  int32_t loX = 0, loY = 0, hiX = -1, hiY = -1;
  const bool bySquare = SquaresOf(bounds, loX, loY, hiX, hiY);
  // SquaresOf may have filled in a range before finding it too wide. The empty range 0 to -1 marks
  // a large shape, and Remove relies on it to look in the right list.
  if (!bySquare) loX = loY = 0, hiX = hiY = -1;
  if (c.inSquares_ && loX == c.squareLoX_ && loY == c.squareLoY_ && hiX == c.squareHiX_ &&
      hiY == c.squareHiY_)
    return;  // still in the same squares (or still large)
  // Must run before the range is overwritten, since Remove finds the old squares by it.
  Remove(c);
  c.inSquares_ = true;
  c.seenByQuery_ = 0;  // the counts of another group's queries mean nothing here
  c.squareLoX_ = loX, c.squareLoY_ = loY, c.squareHiX_ = hiX, c.squareHiY_ = hiY;
  if (!bySquare) {
    large.push_back(&c);
    return;
  }
  for (int32_t x = loX; x <= hiX; ++x)
    for (int32_t y = loY; y <= hiY; ++y) squares[Key(x, y)].push_back(&c);
}

void SquareIndex::Remove(Collider& c) {
  if (!c.inSquares_) return;
  c.inSquares_ = false;
  auto drop = [&c](std::vector<Collider*>& list) { list.erase(std::find(list.begin(), list.end(), &c)); };
  if (c.squareLoX_ > c.squareHiX_) {
    drop(large);
    return;
  }
  for (int32_t x = c.squareLoX_; x <= c.squareHiX_; ++x)
    for (int32_t y = c.squareLoY_; y <= c.squareHiY_; ++y) {
      auto it = squares.find(Key(x, y));
      drop(it->second);
      if (it->second.empty()) squares.erase(it);
    }
}

StaticGroup& PhysicsWorld::Impl::GroupFor(GameObject* parent) {
  for (auto& g : groups)
    if (g->parent == parent) return *g;
  groups.push_back(std::make_unique<StaticGroup>());
  StaticGroup& g = *groups.back();
  g.parent = parent;
  if (parent) g.TakePose(PoseOf(*parent));
  return g;
}

void PhysicsWorld::Impl::LeaveGroup(Collider& c) {
  if (!c.group_) return;
  TakeOutOfSimulation(c);
  StaticGroup& g = *c.group_;
  g.tree.DestroyProxy(c.proxy_);
  c.proxy_ = -1;
  g.squares.Remove(c);
  g.members[c.groupIndex_] = g.members.back();
  g.members[c.groupIndex_]->groupIndex_ = c.groupIndex_;
  g.members.pop_back();
  g.boundsStale = true;
  c.group_ = nullptr;
  // Destroys the group with its last member, so a caller must not use that group afterwards.
  if (g.members.empty())
    groups.erase(std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.get() == &g; }));
}

// The collider's shape in its group's frame, from its object's local transform and the parent's scale.
ColliderShape PhysicsWorld::Impl::GroupShape(const Collider& c, const StaticGroup& g) {
  const GameObject& o = c.gameObject();
  Vec2 ls = o.localScale();
  // The parent's scale is built into the shape, while its position and rotation stay with the
  // group. With parent scale 2, local scale 1, no rotation, local position (3, 0) and offset (1,
  // 0), the centre is (8, 0).
  ColliderShape shape = Clamped(c.ScaledShape({ls.x * g.scale.x, ls.y * g.scale.y}));
  Vec2 offset{c.offset().x * ls.x, c.offset().y * ls.y};
  Vec2 inParent = (o.localRotation() != 0 ? Rotate(offset, o.localRotation()) : offset) + o.localPosition();
  shape.centre = {inParent.x * g.scale.x, inParent.y * g.scale.y};
  shape.rotation = o.localRotation();
  return shape;
}

void PhysicsWorld::Impl::PlaceInGroup(Collider& c) {
  GameObject& o = c.gameObject();
  StaticGroup& g = GroupFor(o.parent());
  if (c.group_ != &g) {
    // This may erase the old group from the list; g stays valid because the groups are held by
    // pointer.
    LeaveGroup(c);
    c.group_ = &g;
    c.groupIndex_ = g.members.size();
    g.members.push_back(&c);
  }
  c.groupShape_ = GroupShape(c, g);
  // SyncStaticColliders compares the object with these three to notice a move.
  c.builtLocalPosition_ = o.localPosition();
  c.builtLocalRotation_ = o.localRotation();
  c.builtLocalScale_ = o.localScale();
  b2AABB box = BoundsOf(c.groupShape_);
  if (c.proxy_ < 0)
    c.proxy_ = g.tree.CreateProxy(box, &c);
  else
    g.tree.MoveProxy(c.proxy_, box, b2Vec2_zero);
  g.squares.Add(c, box);
  g.boundsStale = true;
  if (c.ownBody_) PlaceInSimulation(c);
}

void PhysicsWorld::Impl::BringStaticsNearBodies(float dt) {
  for (Rigidbody* rb : bodies) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->GetFixtureList()) continue;
    b2AABB reach;
    bool first = true;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
      reach = first
                  ? box
                  : b2AABB{b2Min(reach.lowerBound, box.lowerBound), b2Max(reach.upperBound, box.upperBound)};
      first = false;
    }
    // Twice the distance covered in a step, plus the margin: speed 5 with a step of 0.02 gives 0.5
    // on each side.
    float grow = 2 * b->GetLinearVelocity().Length() * dt + kReachMargin;
    reach.lowerBound -= b2Vec2(grow, grow);
    reach.upperBound += b2Vec2(grow, grow);
    for (auto& g : groups) Bring(*g, reach, LayersMetBy(*b));
  }
  for (size_t i = 0; i < simulated.size();) {
    Collider& c = *simulated[i];
    // With kStepsKept at 25, a collider last needed at step 100 can leave from step 126 on, and
    // stays longer while something touches it.
    if (c.neededAt_ + kStepsKept < stepCount && !Touching(c))
      TakeOutOfSimulation(c);  // the last one takes this place
    else
      ++i;
  }
}

// The layers any of the body's colliders meets: a static collider on another layer could never touch it,
// so it stays out of the simulation (a falling cluster passing the field's cells brings none of them in).
uint32_t PhysicsWorld::Impl::LayersMetBy(b2Body& b) const {
  uint32_t met = 0;
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    met |= matrix[static_cast<size_t>(EffectiveLayer(*ColliderOf(f)))];
  return met;
}

void PhysicsWorld::Impl::Bring(StaticGroup& g, const b2AABB& worldReach, uint32_t layersMet) {
  // Collected first: placing a collider in the simulation must not happen inside the tree's query.
  std::vector<Collider*> found;
  ForEachInGroupNear(g, worldReach, layersMet, [&](Collider& c) {
    found.push_back(&c);
    return true;
  });
  for (Collider* c : found) {
    // Stamped even when already in the simulation, or it would be taken out while a body is still
    // near.
    c->neededAt_ = stepCount;
    if (!c->ownBody_) PlaceInSimulation(*c);
  }
}

}  // namespace qv
