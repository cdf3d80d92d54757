// Lets an object fall and tumble. Its shape is the enabled, solid colliders on it and below it, except those of another
// rigid body. Setting its transform teleports it.
#pragma once

#include <memory>

#include "engine/scene/Transform.h"

namespace nf {

enum class ForceMode {
    Force,           ///< Newtons, for one step.
    Acceleration,    ///< m/s², for one step.
    Impulse,         ///< Newton seconds.
    VelocityChange,  ///< m/s.
};

/// The change of velocity that a push gives a mass during a step of `seconds`.
Vector3 VelocityFromPush(Vector3 push, ForceMode mode, float mass, float seconds);

class RigidBody : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// A kinematic body is moved by its transform alone: it has no velocity and ignores forces.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    bool UsesGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    Vector3 Velocity() const { return velocity; }
    void SetVelocity(Vector3 value);
    /// Radians per second.
    Vector3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `center`, with a strength that falls to nothing at `radius`.
    void AddExplosionForce(float force, Vector3 center, float radius, ForceMode mode = ForceMode::Force);

private:
    friend class Dynamics;

    void OnEnabled() override;
    void OnDisabled() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    float friction = 0.8f;
    /// The share of each velocity that is lost in a second.
    float damping = 0.05f;
    float angularDamping = 0.5f;

    Vector3 velocity;
    Vector3 angularVelocity;
    bool disturbed = false;  ///< Since the last step; wakes a body that has come to rest.
};

}  // namespace nf
