// Answers, millions of times over, whether anything lies between two points.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Maths.h"

namespace nf::bake {

class Occluders {
public:
    using Triangle = std::array<Vector3, 3>;

    explicit Occluders(std::vector<Triangle> triangles);

    /// Either side of a triangle blocks.
    bool Block(const Vector3& from, const Vector3& to) const;

private:
    /// A tree of boxes, stored depth first: a box's first child follows it.
    struct Node {
        float min[3], max[3];
        int next;  ///< The node after all those inside this one.
        int first, count;
    };

    void Split(int first, int count);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}  // namespace nf::bake
