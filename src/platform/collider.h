#pragma once
// The base of every 2D collider: trigger flag, offset, surface material, and its place in the physics world.
// Enabling or disabling the component (or its object) adds or removes its shape; a change of shape, trigger
// flag or scale takes effect before the next step or query. See platform/physics.h for the whole picture.
#include <cstdint>

#include "platform/math.h"
#include "platform/scene.h"

class b2Body;
class b2Fixture;

namespace qv {

class PhysicsWorld;
class Rigidbody;

// A collider's shape in some frame (its object's, a body's, its parent's), with the object's scale applied.
struct ColliderShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 centre;
  float radius = 0;    // circles
  Vec2 halfSize;       // boxes
  float rotation = 0;  // boxes: degrees, counter-clockwise in that frame
};

struct StaticGroup;
struct SquareIndex;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports overlaps (OnTriggerEnter) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The shape's centre in the object's space, before the object's scale.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Surface material. Friction mixes as the square root of both sides' product, bounciness as the larger one;
  // bounciness 1 with friction 0 gives a rebound that keeps the speed.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The enabled Rigidbody on the same object, which carries this shape; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Whether the shape is in a physics world now (enabled, object active, a world present).
  bool inWorld() const { return world_ != nullptr; }
  // Rises with every creation; queries return colliders in this order.
  uint64_t creationOrder() const { return serial_; }

  // The shape for an object of the given lossy scale.
  virtual ColliderShape ScaledShape(Vec2 lossyScale) const = 0;

  // Joins the scene's physics world; runs each time the collider becomes enabled on an active object.
  void OnEnable() override;
  // Leaves the physics world; runs when the collider is disabled, its object deactivated or removed.
  void OnDisable() override;
  // Leaves the physics world if still in it; runs when the object is removed.
  void OnDestroy() override;

 protected:
  // Subclass setters call this after a change of shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct StaticGroup;
  friend struct SquareIndex;
  void ApplyMaterial();

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  uint64_t serial_ = 0;

  // Kept by the physics world.
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;         // place in the world's collider list
  bool dirty_ = false;            // waits in the world's rebuild list
  b2Fixture* fixture_ = nullptr;  // its shape in the simulation, when it has one
  ColliderShape builtShape_;      // that shape in its body's frame
  int builtLayer_ = 0;            // the layer the contact filter last saw
  Rigidbody* carrier_ = nullptr;  // the Rigidbody whose body holds the fixture
  bool parked_ = false;           // carried by a body with lazy shapes, but off it for now (no fixture)
  size_t parkIndex_ = 0;          // place in the world's list of parked colliders
  // A collider without a Rigidbody lives in its parent's group (queries, following the parent) and is put
  // into the simulation on a body of its own only while a moving body comes near it.
  StaticGroup* group_ = nullptr;
  size_t groupIndex_ = 0;
  int proxy_ = -1;  // in the group's tree
  // The squares of the group's index its bounds cover (lo > hi: in none, but on the group's list of large
  // shapes), and the last query that saw it there, so that a query reports it once.
  int32_t squareLoX_ = 0, squareLoY_ = 0, squareHiX_ = -1, squareHiY_ = -1;
  bool inSquares_ = false;
  uint64_t seenByQuery_ = 0;
  ColliderShape groupShape_;  // in the group's frame
  Vec2 builtLocalPosition_;   // the object's local transform when the group shape was made
  float builtLocalRotation_ = 0;
  Vec2 builtLocalScale_{1, 1};
  b2Body* ownBody_ = nullptr;  // while in the simulation
  size_t simIndex_ = 0;        // place in the world's list of such colliders
  uint64_t neededAt_ = 0;      // the last step a moving body came near
};

}  // namespace qv
