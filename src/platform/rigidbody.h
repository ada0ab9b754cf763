#pragma once
// A 2D physics body. The colliders on the same object become its shapes; while the Rigidbody is enabled on an
// active object its body is in the world, and disabling or removing it takes the body out (its colliders then
// stand still as static colliders). Settings made before the body exists are kept and applied when it is
// made. See platform/physics.h for the whole picture.
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

class b2Body;

namespace qv {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,    // a force in mass units per second squared, applied over the next step only
  Impulse,  // an instant change of momentum
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise; a body with fixed rotation does not turn (0).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // One-shot: a Force acts during the next step only; an Impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // The body's world position (its object's position once the step has written it back).
  Vec2 position() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // A kinematic body moves only by its velocity and by game code; forces, gravity and contacts do not push
  // it.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  // The body's mass, whatever the size of its shapes (1 unless set). Must be positive.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Velocity damping per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // A body that is not simulated keeps its place and settings but neither moves, touches nor shows in
  // queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // Continuous collision against other moving bodies, for fast shots.
  bool isContinuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  // Lazy shapes keep the colliders of a dynamic body out of the contact search while nothing they could touch
  // is near (looked at before every step), which makes a crowd of bodies that never meet each other cheap, such
  // as a cluster falling from the field: they still fall, and queries still see them. Two lazy bodies do not
  // look for each other: away from everything else they pass through each other.
  bool lazyShapes() const { return lazyShapes_; }
  void SetLazyShapes(bool lazy) { lazyShapes_ = lazy; }

  // Whether the body is in a physics world now (enabled, object active, a world present).
  bool inWorld() const { return world_ != nullptr; }

  // Puts the body in the scene's physics world; runs each time the component is enabled on an active object.
  void OnEnable() override;
  // Takes the body out of the world; runs when the component is disabled, its object deactivated or removed.
  void OnDisable() override;
  // Takes the body out if still in; runs when the object is removed.
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void ApplyMass();  // after the shapes change: the set mass, with the shapes' inertia scaled to it

  Vec2 velocity_;
  float angularVelocity_ = 0;
  Vec2 pendingForce_, pendingImpulse_;
  float gravityScale_ = 1;
  bool kinematic_ = false;
  bool fixedRotation_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool simulated_ = true;
  bool continuous_ = false;
  bool lazyShapes_ = false;

  // Kept by the physics world.
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  b2Body* body_ = nullptr;  // made before the next step or query after joining
  Vec2 syncedPosition_;     // the object's world transform when body and object last agreed
  float syncedRotation_ = 0;
  Vec2 syncedScale_{1, 1};
  Vec2 bodyPosition_;  // the body's own position and angle (radians) at that moment
  float bodyAngle_ = 0;
  bool shapesParked_ = false;             // lazy shapes: the colliders wait off the body
  std::vector<Collider*> parkedShapes_;  // those colliders, while parked
};

}  // namespace qv
