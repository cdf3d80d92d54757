// Triangles under construction, in the engine's left-handed space. A face's front is the side that
// cross(b - a, c - a) points to: its corners run clockwise when seen from there.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace nf::bake {

struct Vertex {
    Vector3 position, normal;
    Vector2 uv;  ///< (0, 0) is a picture's top left corner.
    Vector4 color{1};
    Vector3 light;                    ///< Baked, with 1 for white; only nodes that are `lit` keep it.
    std::array<uint8_t, 4> joints{};  ///< Indices into ModelFile::joints; only skinned nodes keep them.
    Vector4 weights{1, 0, 0, 0};
};

struct Mesh {
    /// A flat, convex face.
    void AddFace(std::span<const Vector3> corners);
    void AddFace(std::initializer_list<Vector3> corners) { AddFace({corners.begin(), corners.size()}); }
    /// Joins each ring of points to the next. Rings are closed, equally long, and run clockwise when seen from beyond
    /// the last one. Faces that meet at less than `creaseDegrees` share their normals.
    void AddSkin(const std::vector<std::vector<Vector3>>& rings, float creaseDegrees);
    /// A placement that mirrors keeps the faces' fronts outside.
    void Append(const Mesh& other, const Matrix& placement = Matrix(1));

    void Tint(Color color);
    /// Projects a texture from the nearest of the six axis directions, repeating it every `metres`.
    void ProjectUvs(float metres);
    Bounds Extent() const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// Meshes by the name of their material.
using Surfaces = std::map<std::string, Mesh>;

void Append(Surfaces& surfaces, const Surfaces& other, const Matrix& placement = Matrix(1));

}  // namespace nf::bake
