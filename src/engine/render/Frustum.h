// What a camera can see, and the arithmetic of the boxes that are tested against it.
#pragma once

#include <array>

#include "engine/core/Maths.h"

namespace nf {

class Frustum {
public:
    explicit Frustum(const Matrix& worldToClip);

    /// May be true for a box that only comes close to an edge.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes;
};

/// The smallest box around a moved box.
Bounds TransformBounds(const Bounds& box, const Matrix& matrix);
Bounds Enclose(const Bounds& first, const Bounds& second);
/// Also if they only touch.
bool Overlap(const Bounds& first, const Bounds& second);
/// 0 inside the box.
float DistanceTo(const Bounds& box, Vector3 point);

}  // namespace nf
