/*
 * Finds whether a segment hits a triangle, by way of a tree of boxes. Split reorders the triangles
 * in place, so that a node's own lie side by side and a first index and a count describe them.
 * Block then walks the nodes as a flat list without a stack: a box that is hit leads on to the
 * node after it, one that is missed to its next.
 */
#include "bake/rooms/Occluders.h"

#include <algorithm>

namespace nf::bake {
namespace {

constexpr int kLeafSize = 4;

Bounds Grown(const Bounds& bounds, const Occluders::Triangle& t) {
    return {glm::min(glm::min(bounds.min, t[0]), glm::min(t[1], t[2])),
            glm::max(glm::max(bounds.max, t[0]), glm::max(t[1], t[2]))};
}

bool Crosses(const Occluders::Triangle& triangle, const Vector3& from, const Vector3& path) {
    const Vector3 u = triangle[1] - triangle[0], v = triangle[2] - triangle[0], side = glm::cross(path, v);
    // The sign depends on which side the path comes from and is not tested. Near zero, the path
    // runs along the triangle's plane or the triangle has no area.
    const float volume = glm::dot(u, side);
    if (std::abs(volume) < 1e-10f) return false;
    const Vector3 offset = from - triangle[0], other = glm::cross(offset, u);
    const float a = glm::dot(offset, side) / volume, b = glm::dot(path, other) / volume,
                t = glm::dot(v, other) / volume;
    constexpr float kSeam = 1e-4f;  // No light slips between neighbours.
    return a >= -kSeam && b >= -kSeam && a + b <= 1 + kSeam && t > 0 && t < 1;
}

}  // namespace

Occluders::Occluders(std::vector<Triangle> all) : triangles(std::move(all)) {
    if (!triangles.empty()) Split(0, std::ssize(triangles));
}

void Occluders::Split(int first, int count) {
    const auto begin = triangles.begin() + first, end = begin + count;
    Bounds box{(*begin)[0], (*begin)[0]};
    for (auto triangle = begin; triangle != end; ++triangle) box = Grown(box, *triangle);
    // An index, as the nodes may move while children are added.
    const size_t self = nodes.size();
    nodes.push_back({{box.min.x, box.min.y, box.min.z}, {box.max.x, box.max.y, box.max.z}, 0, first, count});
    if (count > kLeafSize) {
        const Vector3 size = box.Size();
        const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
        // Three times the middle, to compare with the sum of three corners instead of their mean.
        const float middle = box.Center()[axis] * 3;
        int low = std::partition(begin, end,
                                 [&](const Triangle& t) { return t[0][axis] + t[1][axis] + t[2][axis] < middle; }) -
                  begin;
        // When all fall on one side they are halved by count, so neither part is empty and the
        // splitting ends.
        if (low == 0 || low == count) low = count / 2;
        nodes[self].count = 0;
        Split(first, low);
        Split(first + low, count - low);
    }
    nodes[self].next = std::ssize(nodes);
}

bool Occluders::Block(const Vector3& from, const Vector3& to) const {
    const Vector3 path = to - from;
    // A huge number stands in for infinity, since zero times infinity would not be a number.
    const auto invert = [](float length) { return length == 0 ? 1e20f : 1 / length; };
    const float start[]{from.x, from.y, from.z}, inverse[]{invert(path.x), invert(path.y), invert(path.z)};
    const Node* const tree = nodes.data();
    for (int i = 0, end = std::ssize(nodes); i < end;) {
        const Node& node = tree[i];
        float enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (node.min[axis] - start[axis]) * inverse[axis];
            const float b = (node.max[axis] - start[axis]) * inverse[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        // Equal still counts as a hit, because the box of a flat triangle can have no thickness.
        if (enter > leave) {
            i = node.next;
            continue;
        }
        for (int t = 0; t < node.count; ++t) {
            if (Crosses(triangles[node.first + t], from, path)) return true;
        }
        ++i;
    }
    return false;
}

}  // namespace nf::bake
