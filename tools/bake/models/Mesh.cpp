/*
 * Collects geometry as vertices and index triples. What is added goes behind what is already
 * there, so new indices are offset by the vertex count from before. AddSkin makes its quads with
 * AddFace and then replaces their flat normals with smoothed ones. ProjectUvs reads positions as
 * they stand, so a mesh has to be in its final place before it is called.
 */
#include "bake/models/Mesh.h"

namespace nf::bake {
namespace {

/// Zero for a face without area.
Vector3 NormalOf(std::span<const Vector3> corners) {
    // Summing the whole fan still gives a normal when some of the corners coincide.
    Vector3 sum;
    for (size_t i = 2; i < corners.size(); ++i) sum += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const float length = glm::length(sum);
    return length > 1e-12f ? sum / length : Vector3();
}

}  // namespace

void Mesh::AddFace(std::span<const Vector3> corners) {
    const Vector3 normal = NormalOf(corners);
    // A face without area adds no vertices, so AddSkin then finds nothing to smooth.
    if (normal == Vector3()) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vector3& corner : corners) vertices.push_back({corner, normal});
    for (uint32_t i = 2; i < corners.size(); ++i) {
        // Where a ring shrinks to a point, two corners of a quad coincide and one of its triangles
        // is dropped. All four vertices stay, because AddSkin tells corners apart by their order.
        if (NormalOf(std::array{corners[0], corners[i - 1], corners[i]}) == Vector3()) continue;
        indices.insert(indices.end(), {first, first + i - 1, first + i});
    }
}

void Mesh::AddSkin(const std::vector<std::vector<Vector3>>& rings, float creaseDegrees) {
    const int bands = std::ssize(rings) - 1, sides = std::ssize(rings.at(0));
    const auto quad = [&](int band, int side) {
        // Side -1 wraps round: with 8 sides it joins point 7 to point 0.
        const int left = (side + sides) % sides, right = (left + 1) % sides;
        return std::array{rings[band][left], rings[band][right], rings[band + 1][right], rings[band + 1][left]};
    };
    const float crease = std::cos(creaseDegrees * kDegToRad);
    const auto smoothed = [&](Vector3 own, int ring, int point) {
        Vector3 sum;
        for (int band = std::max(ring - 1, 0); band <= std::min(ring, bands - 1); ++band) {
            for (const int side : {point - 1, point}) {
                const Vector3 normal = NormalOf(quad(band, side));
                // The allowance lets a face count its own normal despite rounding, even at a
                // crease of 0, where the cosine is 1. Without it the sum could be zero and have no
                // direction.
                if (glm::dot(normal, own) > crease - 1e-4f) sum += normal;
            }
        }
        return glm::normalize(sum);
    };
    for (int band = 0; band < bands; ++band) {
        for (int side = 0; side < sides; ++side) {
            const size_t first = vertices.size();
            AddFace(quad(band, side));
            for (size_t corner = 0; first + corner < vertices.size(); ++corner) {
                Vector3& normal = vertices[first + corner].normal;
                // In the order of `quad`, corners 2 and 3 lie on the next ring, and 1 and 2 at the
                // next point.
                normal = smoothed(normal, band + (corner >= 2), side + (corner == 1 || corner == 2));
            }
        }
    }
}

void Mesh::Append(const Mesh& other, const Matrix& placement) {
    const auto first = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals upright on their faces when a placement scales the axes
    // unequally.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (Vertex vertex : other.vertices) {
        vertex.position = placement * Vector4(vertex.position, 1);
        vertex.normal = Normalized(turn * vertex.normal);
        vertices.push_back(vertex);
    }
    // A mirroring placement turns each triangle's order round, so corners 1 and 2 trade places.
    const int mirrored = glm::determinant(turn) < 0;
    for (size_t i = 0; i < other.indices.size(); i += 3) {
        for (const int corner : {0, 1 + mirrored, 2 - mirrored}) indices.push_back(first + other.indices[i + corner]);
    }
}

void Mesh::Tint(Color color) {
    for (Vertex& vertex : vertices) vertex.color *= Vector4(color.r, color.g, color.b, color.a);
}

void Mesh::ProjectUvs(float metres) {
    // By face, not by corner: smoothed normals would smear the texture across faces whose corners disagree.
    for (size_t i = 0; i < indices.size(); i += 3) {
        const std::array corners{&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        const Vector3 n = NormalOf(std::array{corners[0]->position, corners[1]->position, corners[2]->position});
        // At 45 degrees between x and y, 0.707 stands against 0.721, and y wins.
        const Vector3 lean = glm::abs(n) * Vector3(1, 1.02f, 1.01f);  // Settles ties the same way for a whole face.
        for (Vertex* corner : corners) {
            const Vector3 p = corner->position / metres;
            if (lean.y > lean.x && lean.y > lean.z) {
                corner->uv = {p.x, -p.z};
            } else {
                corner->uv = {lean.x > lean.z ? p.z * glm::sign(n.x) : -p.x * glm::sign(n.z), -p.y};
            }
        }
    }
}

Bounds Mesh::Extent() const {
    if (vertices.empty()) return {};
    Bounds bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) {
        bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
    }
    return bounds;
}

void Append(Surfaces& surfaces, const Surfaces& other, const Matrix& placement) {
    for (const auto& [material, mesh] : other) surfaces[material].Append(mesh, placement);
}

}  // namespace nf::bake
