/*
 * Holds a rigidbody's settings and mirrors them into a Box2D body while there is one. Most setters
 * store the value and then pass it on, so they also work before the body exists; velocity and
 * position are read back from the body once it does. Enabling hands the component to the scene's
 * PhysicsWorld, and disabling or destroying takes it out. Angles are degrees here and radians in
 * Box2D.
 */
#include "platform/rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/physics.h"

namespace qv {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Negative, infinite and NaN values all become 0, with a warning that names the setting.
float NonNegative(float value, const char* what) {
  if (std::isfinite(value) && value >= 0) return value;
  LogWarning(std::string("a rigidbody's ") + what + " must be a number of 0 or more (got " +
             std::to_string(value) + "); 0 is used");
  return 0;
}
}  // namespace

Rigidbody::~Rigidbody() {
  // OnDisable / OnDestroy have taken the body out in every removal path; this only guards against a leak.
  if (world_) world_->RemoveBody(*this);
}

Vec2 Rigidbody::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    LogWarning("a rigidbody on \"" + gameObject().name +
               "\" was given a velocity that is not a number; ignored");
    return;
  }
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody::angularVelocity() const {
  // A fixed body reports 0 whatever was stored.
  if (fixedRotation_) return 0;
  return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  angularVelocity_ = degreesPerSecond;
  // Box2D would still turn a fixed-rotation body by a velocity set on it; a fixed body does not turn.
  if (body_ && !fixedRotation_) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  if (!Finite(force)) {
    LogWarning("a rigidbody on \"" + gameObject().name +
               "\" was given a force that is not a number; ignored");
    return;
  }
  // Forces and impulses are summed separately because a force acts over the length of a step,
  // while an impulse changes the velocity at once.
  if (!body_) {
    // Kept until the body is made (before the next step).
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  // The true argument wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter(ToB2(force), true);
  else
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

Vec2 Rigidbody::position() const {
  if (!body_) return gameObject().position();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (!body_) return;
  // Box2D recomputes the mass from the shapes when the type changes, so the mass that was set has
  // to be applied again. For a kinematic body ApplyMass does nothing.
  body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
  ApplyMass();
}

void Rigidbody::SetFixedRotation(bool fixed) {
  if (fixed == fixedRotation_) return;
  fixedRotation_ = fixed;
  if (!body_) return;
  // This too makes Box2D recompute the mass from the shapes.
  body_->SetFixedRotation(fixed);
  ApplyMass();
}

void Rigidbody::SetMass(float mass) {
  // Unlike drag, a bad mass leaves the former value in place, since 0 is no usable fallback.
  if (!std::isfinite(mass) || mass <= 0) {
    LogWarning("a rigidbody's mass must be a positive number (got " + std::to_string(mass) + "); kept at " +
               std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = NonNegative(drag, "drag");
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag, "angular drag");
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  // A disabled body stays in the world but takes no part in collisions or movement.
  if (body_) body_->SetEnabled(simulated);
}

void Rigidbody::SetContinuous(bool continuous) {
  continuous_ = continuous;
  // A bullet body is also swept against other moving bodies, so a fast one does not pass through
  // them between steps.
  if (body_) body_->SetBullet(continuous);
}

void Rigidbody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starting again from the shapes keeps earlier scaling out of the result. Shapes of mass 2 and
  // inertia 0.5 with a set mass of 6 give an inertia of 1.5. A shape mass of 0 offers no ratio, so
  // the inertia is then left alone.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  // Keep the shapes' distribution of inertia, at the mass that was set.
  if (data.mass > 0) data.I *= mass_ / data.mass;
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody::OnEnable() {
  PhysicsWorld* world = scene().Service<PhysicsWorld>();
  if (!world) {
    // Shared by all rigidbodies, so the warning appears once per run and names only the first
    // object.
    static bool warned = false;
    if (!warned)
      LogWarning("a rigidbody on \"" + gameObject().name + "\" found no physics world in its scene");
    warned = true;
    return;
  }
  world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace qv
