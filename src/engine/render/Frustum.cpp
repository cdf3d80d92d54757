/*
 * Takes six planes from a camera's matrix, tests boxes against them, and moves, joins and compares
 * such boxes.
 */
#include "engine/render/Frustum.h"

namespace nf {

Frustum::Frustum(const Matrix& worldToClip) {
    const Matrix rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // A clip-space point is inside where -w <= x <= w, and likewise for y and z, so adding and
        // subtracting each row gives a pair of planes.
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    // Written so that a box with a NaN in it is outside.
    return std::ranges::all_of(planes, [&](const Vector4& plane) {
        // Only the corner farthest along the plane's normal is tested: if that one is behind, the
        // whole box is.
        return plane.x * (plane.x > 0 ? box.max.x : box.min.x) + plane.y * (plane.y > 0 ? box.max.y : box.min.y) +
                   plane.z * (plane.z > 0 ? box.max.z : box.min.z) + plane.w >=
               0;
    });
}

Bounds TransformBounds(const Bounds& box, const Matrix& matrix) {
    // With w = 1 the translation moves the centre; the reach below uses only columns 0 to 2.
    const Vector3 centre = matrix * Vector4(box.Center(), 1);
    Vector3 reach;
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(matrix[axis])) * (box.Size()[axis] / 2);
    return {centre - reach, centre + reach};
}

Bounds Enclose(const Bounds& first, const Bounds& second) {
    return {glm::min(first.min, second.min), glm::max(first.max, second.max)};
}

bool Overlap(const Bounds& first, const Bounds& second) {
    return glm::all(glm::lessThanEqual(glm::max(first.min, second.min), glm::min(first.max, second.max)));
}

float DistanceTo(const Bounds& box, Vector3 point) {
    return glm::distance(glm::clamp(point, box.min, box.max), point);
}

}  // namespace nf
