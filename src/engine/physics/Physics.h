// Questions to the colliders, as they stand at the moment of the call. The same history gives the same order of
// results. Directions need not be normalised. A query with a zero direction or a value that is not a number finds
// nothing.
#pragma once

#include <limits>
#include <optional>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace nf {

enum class Triggers { Include, Ignore };

struct RayHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    SceneObject& GetObject() const { return collider->GetObject(); }
};

class Physics {
public:
    static constexpr Vector3 kGravity{0, -9.81f, 0};
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// The nearest hit. A ray ignores a collider that it starts in.
    static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                         Triggers triggers = Triggers::Include);

    // These fill the buffer as far as it goes, allocate nothing, and return how many results they wrote.

    /// The nearest hits, nearest first. A collider that the sphere touches from the start is hit at distance 0.
    static int SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask, std::span<RayHit> hits,
                          Triggers triggers = Triggers::Include);
    static int OverlapSphere(Vector3 center, float radius, LayerMask mask, std::span<Handle<Collider>> found,
                             Triggers triggers = Triggers::Include);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask mask,
                          std::span<Handle<Collider>> found, Triggers triggers = Triggers::Include);

    /// The layers that block a body or a mover on this one.
    static LayerMask CollisionMask(int layer);
};

}  // namespace nf
