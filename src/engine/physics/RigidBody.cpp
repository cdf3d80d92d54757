/*
 * Holds the settings and velocities of a body and marks it as disturbed when they are set, which
 * makes Dynamics take them over and wake it at its next step. Forces become changes of velocity at
 * once and pass through SetVelocity(), so its checks hold for them too.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Time.h"
#include "engine/physics/Dynamics.h"

namespace nf {

// A push of 10 on a mass of 2 over half a second gives 2.5 as Force, 5 as Acceleration or Impulse,
// and 10 as VelocityChange.
Vector3 VelocityFromPush(Vector3 push, ForceMode mode, float mass, float seconds) {
    const bool lasts = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool weighs = mode == ForceMode::Force || mode == ForceMode::Impulse;
    return push * (lasts ? seconds : 1) / (weighs ? mass : 1);
}

void RigidBody::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("isKinematic", isKinematic);
    fields.Optional("useGravity", useGravity);
    fields.Optional("mass", mass);
    fields.Optional("friction", friction);
    fields.Optional("damping", damping);
    fields.Optional("angularDamping", angularDamping);
}

void RigidBody::Validate() {
    if (mass <= 0) Fail("mass: must be above 0");
    // Inactive meshes count as well, since they could be enabled later.
    if (GetObject().GetComponentInChildren<MeshCollider>(Inactive::Include)) Fail("a mesh cannot be a body's shape");
}

void RigidBody::SetKinematic(bool value) {
    isKinematic = value;
    // Set directly, because SetVelocity() ignores a kinematic body.
    if (isKinematic) velocity = angularVelocity = {};
    if (!isKinematic && IsActiveAndEnabled()) Engine::Get<Dynamics>().Add(*this);
    disturbed = true;
}

void RigidBody::SetUseGravity(bool value) {
    useGravity = value;
    disturbed = true;
}

void RigidBody::SetVelocity(Vector3 value) {
    // A value that is not finite is dropped, and the body keeps its last velocity.
    if (isKinematic || !IsFinite(value)) return;
    velocity = value;
    disturbed = true;
}

void RigidBody::SetAngularVelocity(Vector3 value) {
    if (isKinematic || !IsFinite(value)) return;
    angularVelocity = value;
    disturbed = true;
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    SetVelocity(velocity + VelocityFromPush(force, mode, mass, Time::kFixedDelta));
}

void RigidBody::AddExplosionForce(float force, Vector3 center, float radius, ForceMode mode) {
    // Pieces of one thing often share its origin; their colliders say where each really is.
    const auto collider = GetObject().GetComponentInChildren<Collider>();
    const Vector3 away = (collider ? collider->WorldBounds().Center() : GetTransform().Position()) - center;
    // A body right at the centre has no direction away from it, so it goes up.
    const Vector3 direction = Normalized(away) == Vector3(0) ? kUp : Normalized(away);
    // Falls off in a straight line: a force of 100 with radius 4 gives 75 at distance 1, and
    // nothing from 4 on.
    AddForce(direction * force * (1 - Clamp01(length(away) / radius)), mode);
}

void RigidBody::OnEnabled() {
    // Setting the same value again registers a loose body with Dynamics, which drops disabled
    // ones.
    SetKinematic(isKinematic);
}

void RigidBody::OnDisabled() {
    // A pooled body must not fly on with the speed of its last life.
    velocity = angularVelocity = {};
}

}  // namespace nf
