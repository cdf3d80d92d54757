#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include "engine/core/Engine.h"
#include "engine/render/Frustum.h"
#include "engine/render/Marks.h"

namespace nf {
namespace {

/// Metres along its longest side that a stretch of scenery's triangles may reach: short enough that most of a room
/// about the eye falls outside the view, long enough that the stretches seen take few draw calls.
constexpr float kStretchSize = 2;
/// Indices that a stretch holds at least before it ends, so that a plan of large triangles, such as open ground, keeps
/// few stretches in memory.
constexpr int kLeastStretch = 3 * 64;
constexpr int kRoundSides = 16;
constexpr int kSphereRings = 10;

struct ShapeCache {
    std::map<MeshShape, std::shared_ptr<const Mesh>> meshes;
};

/// One ring of a surface of revolution: x is the distance from the axis and y the height.
struct Ring {
    Vector2 point, normal;
};

/// The rings go from the top down.
MeshPart Revolve(const std::vector<Ring>& rings) {
    MeshPart part;
    for (const Ring& ring : rings) {
        for (int side = 0; side <= kRoundSides; ++side) {
            const float u = float(side) / kRoundSides;
            const Vector3 out(std::cos(2 * kPi * u), 0, std::sin(2 * kPi * u));
            const uint32_t here = part.vertices.size(), above = here - kRoundSides - 1;
            part.vertices.push_back({out * ring.point.x + kUp * ring.point.y,
                                     out * ring.normal.x + kUp * ring.normal.y,
                                     {u, 0.5f - ring.point.y}});
            if (side == 0 || &ring == &rings.front()) continue;
            part.indices.insert(part.indices.end(), {above - 1, above, here, above - 1, here, here - 1});
        }
    }
    return part;
}

MeshPart BuildShape(MeshShape shape) {
    MeshPart part;
    std::vector<Ring> rings;
    switch (shape) {
        case MeshShape::Quad: AppendQuad(part, {}, -kRight / 2.0f, kUp / 2.0f, {}); return part;
        case MeshShape::Cube:
            for (const Vector3& out : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
                const Vector3 up = out.y == 0 ? kUp : kForward;
                AppendQuad(part, out / 2.0f, glm::cross(out, up) / 2.0f, up / 2.0f, {});
            }
            return part;
        case MeshShape::Sphere:
            for (int i = 0; i <= kSphereRings; ++i) {
                const Vector2 out(std::sin(kPi * i / kSphereRings), std::cos(kPi * i / kSphereRings));
                rings.push_back({out / 2.0f, out});
            }
            return Revolve(rings);
        case MeshShape::Cylinder:
            return Revolve({{{0, 0.5f}, {0, 1}},
                            {{0.5f, 0.5f}, {0, 1}},
                            {{0.5f, 0.5f}, {1, 0}},
                            {{0.5f, -0.5f}, {1, 0}},
                            {{0.5f, -0.5f}, {0, -1}},
                            {{0, -0.5f}, {0, -1}}});
    }
    Fail("there is no such shape");
}

}  // namespace

glm::u8vec4 ToBytes(Color color) {
    const auto byte = [](float value) { return value > 0 ? uint8_t(std::min(value, 1.0f) * 255 + 0.5f) : uint8_t(0); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void MeshPart::Append(const MeshPart& other, const Matrix& placement) {
    if (other.onDeviceOnly) Fail("the part's vertices are held by the device alone");
    const uint32_t first = vertices.size();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (Vertex vertex : other.vertices) {
        vertex.position = placement * Vector4(vertex.position, 1);
        vertex.normal = Normalized(normalMatrix * vertex.normal);
        vertices.push_back(vertex);
    }
    const bool mirrored = glm::determinant(placement) < 0;
    for (size_t i = 0; i < other.indices.size(); ++i) {
        indices.push_back(first + other.indices[mirrored ? other.indices.size() - 1 - i : i]);
    }
}

void MergePart(std::vector<MeshPart>& parts, const MeshPart& part, const Material& material, const Matrix& placement) {
    const auto alike = std::ranges::find_if(
        parts, [&](const MeshPart& other) { return other.baked == part.baked && other.material == material; });
    (alike != parts.end() ? *alike : parts.emplace_back(MeshPart{material, part.baked})).Append(part, placement);
}

void Pose(std::span<const Vertex> vertices, std::span<const Matrix> joints, std::vector<PosedVertex>& posed) {
    // Each joint as the three rows of its matrix, so that a blend of them gives each coordinate as one dot product.
    std::vector<std::array<Vector4, 3>> rows(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        const Matrix transposed = glm::transpose(joints[i]);
        rows[i] = {transposed[0], transposed[1], transposed[2]};
    }
    posed.resize(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const Vertex& vertex = vertices[v];
        // As the device reads a byte that stands for 0 to 1.
        const Vector4 weights = Vector4(vertex.weights) * (1.0f / 255);
        const Vector4 shares = weights / std::max(weights.x + weights.y + weights.z + weights.w, 1e-3f);
        std::array<Vector4, 3> blend{};
        for (int k = 0; k < 4; ++k) {
            // Most vertices hang on one or two joints: a share of nothing adds nothing.
            if (shares[k] == 0) continue;
            const std::array<Vector4, 3>& joint = rows.at(vertex.joints[k]);
            for (int row = 0; row < 3; ++row) blend[row] += joint[row] * shares[k];
        }
        const Vector4 point(vertex.position, 1), normal(vertex.normal, 0);
        posed[v] = {{glm::dot(blend[0], point), glm::dot(blend[1], point), glm::dot(blend[2], point)},
                    {glm::dot(blend[0], normal), glm::dot(blend[1], normal), glm::dot(blend[2], normal)}};
    }
}

void MeshBuffers::Fill(const MeshPart& part) {
    const bool refill = IsFilled();
    const GLenum usage = refill ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(array.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, std::span(part.vertices).size_bytes(), part.vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(part.indices).size_bytes(), part.indices.data(), usage);
    indexCount = part.indices.size();
    stretches.clear();
    for (size_t i = 0; part.baked && i + 2 < part.indices.size(); i += 3) {
        Bounds triangle{part.vertices[part.indices[i]].position, part.vertices[part.indices[i]].position};
        for (size_t corner = 1; corner < 3; ++corner) {
            const Vector3 point = part.vertices[part.indices[i + corner]].position;
            triangle = {glm::min(triangle.min, point), glm::max(triangle.max, point)};
        }
        const Bounds joined = stretches.empty() ? triangle : Enclose(stretches.back().bounds, triangle);
        const Vector3 size = joined.Size();
        if (stretches.empty() ||
            (stretches.back().indexCount >= kLeastStretch && std::max({size.x, size.y, size.z}) > kStretchSize)) {
            stretches.push_back({int(i), 3, triangle});
        } else {
            stretches.back().indexCount += 3;
            stretches.back().bounds = joined;
        }
    }
    stretches.shrink_to_fit();
    if (refill) return;

    // In the order of the surface shader's inputs, the place again last as the point of the mesh that a posed vertex
    // keeps too. A skinned part's joints and weights are read only to pose it.
    GLuint location = 0;
    const auto attribute = [&](int size, GLenum type, bool normalised, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, size, type, normalised, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(3, GL_FLOAT, false, offsetof(Vertex, position));
    attribute(3, GL_FLOAT, false, offsetof(Vertex, normal));
    attribute(2, GL_FLOAT, false, offsetof(Vertex, uv));
    attribute(4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, tint));
    attribute(4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, light));
    attribute(3, GL_FLOAT, false, offsetof(Vertex, position));
}

void MeshBuffers::Draw() {
    glBindVertexArray(array.Get());
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void MeshBuffers::Draw(const std::function<bool(const Bounds&)>& maySee) {
    if (stretches.size() <= 1) return Draw();
    glBindVertexArray(array.Get());
    // Stretches seen one after another go in one call.
    int first = 0, count = 0;
    const auto flush = [&] {
        if (count > 0) {
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
        }
        count = 0;
    };
    for (const Stretch& stretch : stretches) {
        if (!maySee(stretch.bounds)) {
            flush();
            continue;
        }
        if (count == 0) first = stretch.firstIndex;
        count += stretch.indexCount;
    }
    flush();
}

void KeepFacing(std::span<const PosedVertex> posed, std::span<const uint32_t> indices, Vector3 eye, bool mirrored,
                std::vector<uint32_t>& kept) {
    // Turned away by more than about a thousandth of a radian: the device, which decides in the screen's pixels, would
    // cull it too.
    constexpr float kEdgeOn = 1e-6f;
    const float front = mirrored ? -1.0f : 1.0f;
    kept.resize(indices.size());
    size_t count = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vector3 corner = posed[a].position;
        const Vector3 out = glm::cross(posed[b].position - corner, posed[c].position - corner);
        const Vector3 toEye = eye - corner;
        const float facing = glm::dot(out, toEye) * front;
        if (facing < 0 && facing * facing > kEdgeOn * glm::dot(out, out) * glm::dot(toEye, toEye)) continue;
        kept[count] = a;
        kept[count + 1] = b;
        kept[count + 2] = c;
        count += 3;
    }
    kept.resize(count);
}

void MeshBuffers::Draw(std::span<const PosedVertex> posed, std::span<const uint32_t> triangles) {
    const bool isNew = !posedArray.Exists();
    glBindVertexArray(posedArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, posedVertices.Get());
    if (isNew) {
        glBufferData(GL_ARRAY_BUFFER, posed.size_bytes(), posed.data(), GL_STREAM_DRAW);
        // As large as the part's own, and filled again at each draw with those that it draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, posedIndices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(uint32_t), nullptr, GL_STREAM_DRAW);
        for (GLuint location = 0; location < 2; ++location) glEnableVertexAttribArray(location);
        glVertexAttribPointer(0, 3, GL_FLOAT, false, sizeof(PosedVertex),
                              reinterpret_cast<void*>(offsetof(PosedVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, false, sizeof(PosedVertex),
                              reinterpret_cast<void*>(offsetof(PosedVertex, normal)));
        // The rest, which a pose leaves as it is, from the part's own vertices.
        glBindBuffer(GL_ARRAY_BUFFER, vertices.Get());
        for (GLuint location = 2; location < 6; ++location) glEnableVertexAttribArray(location);
        glVertexAttribPointer(2, 2, GL_FLOAT, false, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, tint)));
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, light)));
        glVertexAttribPointer(5, 3, GL_FLOAT, false, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, posed.size_bytes(), posed.data());
    }
    if (triangles.empty()) return;
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, triangles.size_bytes(), triangles.data());
    glDrawElements(GL_TRIANGLES, triangles.size(), GL_UNSIGNED_INT, nullptr);
}

Mesh::Mesh(std::vector<MeshPart> meshParts) : parts(std::move(meshParts)), buffers(parts.size()) {
    bool first = true;
    for (const MeshPart& part : parts) {
        for (const Vertex& vertex : part.vertices) {
            const Bounds point{vertex.position, vertex.position};
            bounds = std::exchange(first, false) ? point : Enclose(bounds, point);
        }
    }
}

std::shared_ptr<const Mesh> Mesh::OfShape(MeshShape shape) {
    auto& mesh = Engine::Get<ShapeCache>().meshes[shape];
    if (!mesh) mesh = std::make_shared<Mesh>(std::vector{BuildShape(shape)});
    return mesh;
}

MeshBuffers& Mesh::Buffers(size_t part) const {
    if (buffers.at(part).IsFilled()) return buffers[part];
    MeshPart& filled = parts[part];
    buffers[part].Fill(filled);
    if (filled.baked) {
        // A scene's plan is mostly such parts: holding them on both sides of the driver would double its largest share
        // of memory.
        std::vector<Vertex>().swap(filled.vertices);
        std::vector<uint32_t>().swap(filled.indices);
        filled.onDeviceOnly = true;
    }
    return buffers[part];
}

}  // namespace nf
