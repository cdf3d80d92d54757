// The game's ray casts. Each gives the nearest hit, passes out of a collider that it starts in, and allocates nothing.
#pragma once

#include "engine/physics/Physics.h"

namespace nf {

class PhysicsUtils {
public:
    static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                         Triggers triggers = Triggers::Include) {
        return Physics::Raycast(ray, maxDistance, mask, triggers);
    }

    static std::optional<RayHit> Raycast(Vector3 start, Vector3 direction, float maxDistance, LayerMask mask,
                                         Triggers triggers = Triggers::Include) {
        return Raycast({start, direction}, maxDistance, mask, triggers);
    }
};

}  // namespace nf
