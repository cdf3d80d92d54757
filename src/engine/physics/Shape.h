// The geometry of the physics folder. Boxes, spheres and capsules are all one thing here: a box, which may be flat, a
// line or a point, grown by a radius.
#pragma once

#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/core/Maths.h"

namespace nf {

class Model;

/// The points within `radius` of a line segment. A ray's tip is one of no size.
struct Capsule {
    Vector3 a, b;
    float radius = 0;

    Capsule Moved(Vector3 by) const { return {a + by, b + by, radius}; }
    Bounds GetBounds() const { return {glm::min(a, b) - radius, glm::max(a, b) + radius}; }
};

struct Shape {
    Vector3 half;
    float radius = 0;
    Vector3 center;
    Quaternion rotation;
    /// With a model, its triangles are the shape, and the box only bounds them.
    std::shared_ptr<const Model> model;

    /// A sphere or a capsule.
    bool IsRound() const { return radius > 0; }
    bool IsSound() const {
        const bool hasSize = radius > 0 || half != Vector3(0);
        return hasSize && IsFinite(center + half + radius) && std::isfinite(glm::length(rotation));
    }
    Capsule AsCapsule() const { return {center - rotation * half, center + rotation * half, radius}; }
    Bounds GetBounds() const {
        const glm::mat3 axes(rotation);
        const Vector3 reach = abs(axes[0]) * half.x + abs(axes[1]) * half.y + abs(axes[2]) * half.z + radius;
        return {center - reach, center + reach};
    }
};

/// Where a capsule meets a solid. The point is on the solid, and the normal leads out of it.
struct Contact {
    Vector3 point;
    Vector3 normal;
    /// For a sweep, how far it went; otherwise the gap between the two, negative if they overlap.
    float distance = 0;
};

inline Bounds Grown(const Bounds& bounds, Vector3 by) {
    return {bounds.min - by, bounds.max + by};
}

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(Vector3 position, Quaternion q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace nf
