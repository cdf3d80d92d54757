// An enabled collider as the physics folder sees it: a shape in the world, and the exact tests against that shape.
#pragma once

#include <optional>

#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"

class btCollisionShape;
struct btDbvtNode;

namespace nf {

class TriangleMesh;

class Solid final : public PlacementWatcher {
public:
    explicit Solid(Collider& collider);
    Solid(const Solid&) = delete;
    ~Solid();

    /// Null while the collider is disabled.
    static Solid* Of(const Collider& collider) { return collider.solid.get(); }
    static Shape WorldShapeOf(const Collider& collider);

    void OnPlacementChanged() override;
    /// A trigger may now sense something, or nothing.
    void OnLayerChanged() override;

    /// The first touch on the way along a unit direction. A capsule that overlaps from the start is stopped only if it
    /// heads further in; one of no size passes out freely.
    std::optional<Contact> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance) const;
    /// The deepest overlap, if there is one.
    std::optional<Contact> Penetration(const Capsule& capsule) const;
    /// `other` is not a mesh.
    bool Overlaps(const Shape& other) const;

    RayHit ToHit(const Contact& contact) const { return {collider, contact.point, contact.normal, contact.distance}; }
    /// Centred on the origin and unrotated.
    std::shared_ptr<btCollisionShape> MakeBulletShape() const;

    Collider& collider;
    /// Counts up with every collider that is enabled, and so gives results an order that repeats.
    const uint64_t serial;
    /// Where the last physics step saw it, if it is a trigger that is swept.
    std::optional<Vector3> lastCenter;

    // As of the last Refresh().
    Shape shape;
    int layer = 0;
    uint32_t revision = 0;

private:
    friend class SolidIndex;

    void Refresh();
    Capsule ToLocal(const Capsule& capsule) const;
    std::optional<Contact> ToWorld(std::optional<Contact> contact) const;

    std::shared_ptr<TriangleMesh> mesh;
    btDbvtNode* leaf = nullptr;
    LayerMask queuedIn;
};

}  // namespace nf
