// Moves an upright capsule, whose origin is at its feet, through the colliders: it slides along walls, climbs steps and
// slopes, and keeps to the ground. Its owner sets the velocity, gravity included, and calls Move() once a frame.
//
// It shapes the CapsuleCollider of its object, and adds one if there is none. Disabling that collider lets others pass
// through; the mover itself is still blocked. Setting the transform teleports it. The object must not be scaled.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace nf {

class CharacterMover : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// Moves by the velocity, and takes out of the velocity whatever was blocked.
    void Move(float seconds);
    /// After a move, once for each collider that was in the way. Ground that can be walked on does not count.
    Event<const RayHit&> collided;

    Vector3 Velocity() const { return velocity; }
    void SetVelocity(Vector3 value) { velocity = value; }
    /// Joins the velocity inside the next Move(), so setting the velocity before then does not undo it. The mass is 1.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void ClearForces() { pendingVelocity = {}; }

    // As the last move left it.
    /// It stands on walkable ground and is constrained to it.
    bool IsGrounded() const { return onWalkableGround && constrainedToGround; }
    /// It touches something below, which may be too steep to stand on.
    bool IsOnGround() const { return ground.collider.IsSet(); }
    Vector3 GroundNormal() const { return ground.normal; }
    Handle<Collider> GroundCollider() const { return ground.collider; }

    /// While constrained, as it is at first, a grounded mover follows the ground and ignores vertical velocity.
    void ConstrainToGround(bool value) { constrainedToGround = value; }
    bool IsConstrainedToGround() const { return constrainedToGround; }

    float Radius() const { return radius; }
    /// A capsule lower than it is wide acts as a sphere that rests on the feet.
    float Height() const { return height; }
    void SetHeight(float value) { SetDimensions(radius, value); }
    void SetDimensions(float newRadius, float newHeight);
    /// Whether there is room to be that tall here.
    bool FitsHeight(float wanted) const;
    /// How high above the feet the first thing overhead that blocks it lies, looking no higher than `upTo`, which it
    /// returns when nothing is there. Its own height when it is already pressed against something.
    float Headroom(float upTo) const;

    /// What blocks it. Unless set, the collision mask of its object's layer.
    LayerMask CollisionLayers() const;
    void SetCollisionLayers(LayerMask value) { collisionLayers = value; }
    /// Whether it shoves the rigid bodies that it walks into.
    void SetPushesBodies(bool value) { pushesBodies = value; }

private:
    void OnCreated() override { SetDimensions(radius, height); }
    /// The solid of the capsule that it shapes, null while that is disabled.
    const Solid* OwnSolid() const;
    void Announce(const std::vector<RayHit>& hits, Vector3 approach);

    float radius = 0.35f;
    float height = 2;
    float stepHeight = 0.35f;
    float slopeLimit = 46;  ///< Degrees.
    bool pushesBodies = false;
    std::optional<LayerMask> collisionLayers;

    Vector3 velocity;
    Vector3 pendingVelocity;
    bool constrainedToGround = true;
    bool onWalkableGround = false;
    RayHit ground{.normal = kUp};
    /// Found again only once it has gone: a crowd's movers each searched their object's components on every move.
    mutable Handle<CapsuleCollider> capsule;
};

}  // namespace nf
