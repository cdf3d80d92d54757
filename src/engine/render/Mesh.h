// Triangles in memory, in the engine's own axes. They go to the graphics device when they are first drawn.
#pragma once

#include <functional>
#include <glm/gtc/type_precision.hpp>
#include <span>
#include <vector>

#include "engine/render/GlName.h"
#include "engine/render/Material.h"

namespace nf {

/// What a full byte of baked light stands for: light can be brighter than white.
inline constexpr float kLightRange = 2;

struct Vertex {
    Vector3 position;
    Vector3 normal = kUp;
    Vector2 uv;
    glm::u8vec4 tint{255};
    glm::u8vec4 light{0};  ///< Baked; see kLightRange.
    glm::u8vec4 joints{0};
    glm::u8vec4 weights{255, 0, 0, 0};
};

/// Clamps each channel.
glm::u8vec4 ToBytes(Color color);

/// The triangles of one material. cross(b - a, c - a) points out of a triangle's front.
struct MeshPart {
    Material material;
    /// Its vertices carry their light. Otherwise it is lit by the light grid, as things that move are. Such a part is
    /// scenery, which is only ever drawn as it stands: a mesh lets go of its vertices and indices once the device holds
    /// them (see `onDeviceOnly`).
    bool baked = false;
    /// Its vertices and indices are held by the device alone; they cannot be merged, posed or collided with any more.
    bool onDeviceOnly = false;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    /// Adds another part's triangles, moved by a matrix.
    void Append(const MeshPart& other, const Matrix& placement);
};

/// Where a vertex of a skinned part lies for one frame, in the world.
struct PosedVertex {
    Vector3 position;
    /// Not of unit length: the shader normalises it, as it does a rigid mesh's.
    Vector3 normal;
};

/// Blends each vertex's joints, from the bind pose to the world, by its weights, and moves it with them: the work of a
/// skinned part's vertex shader, which costs less here than in a software renderer's.
void Pose(std::span<const Vertex> vertices, std::span<const Matrix> joints, std::vector<PosedVertex>& posed);

/// The triangles of a posed part that may show their front to an eye at `eye`, in their order, into `kept`: those that
/// are plainly turned away are left out, for a software renderer shades the vertices of every triangle and sets it up
/// before it finds that it faces away. One seen nearly edge on is kept, for the device to decide. `mirrored` says that
/// the device takes the other winding as the front.
void KeepFacing(std::span<const PosedVertex> posed, std::span<const uint32_t> indices, Vector3 eye, bool mirrored,
                std::vector<uint32_t>& kept);

/// The device's copy of some triangles.
class MeshBuffers {
public:
    bool IsFilled() const { return array.Exists(); }
    void Fill(const MeshPart& part);
    void Draw();
    /// Draws those stretches of its triangles, in their order, whose boxes in the mesh's space may be seen. Scenery's
    /// triangles come in stretches of a few metres each, so that what lies out of view is never sent to the device: a
    /// software renderer shades the vertices of every triangle that it is sent, and sets it up, before it finds that
    /// it lies outside the screen.
    void Draw(const std::function<bool(const Bounds&)>& maySee);
    /// Draws them where they lie this frame, as many as the part has vertices, and in its order; the rest of each
    /// vertex is the part's own. Only the triangles given, as indices into them, and no more than the part has. Only
    /// for a part filled once.
    void Draw(std::span<const PosedVertex> posed, std::span<const uint32_t> triangles);

private:
    GlName array{GlName::Kind::VertexArray};
    GlName vertices{GlName::Kind::Buffer};
    GlName indices{GlName::Kind::Buffer};
    int indexCount = 0;
    /// Runs of triangles that lie close together, in the part's order; one for a part that is not scenery.
    struct Stretch {
        int firstIndex, indexCount;
        Bounds bounds;
    };
    std::vector<Stretch> stretches;
    /// Made on the first posed draw: the part's own vertices, with the places and normals of a buffer and the
    /// triangles of another that each posed draw fills again.
    GlName posedArray{GlName::Kind::VertexArray};
    GlName posedVertices{GlName::Kind::Buffer};
    GlName posedIndices{GlName::Kind::Buffer};
};

/// Each fits a unit cube around the origin. The quad faces +z; the cylinder stands along y.
enum class MeshShape { Quad, Cube, Sphere, Cylinder };

class Mesh {
public:
    explicit Mesh(std::vector<MeshPart> parts);
    static std::shared_ptr<const Mesh> OfShape(MeshShape shape);

    const std::vector<MeshPart>& Parts() const { return parts; }
    const Bounds& GetBounds() const { return bounds; }

    /// Needs a GL context. A baked part lets go of its own vertices and indices once they are filled in.
    MeshBuffers& Buffers(size_t part) const;

private:
    /// Changes only as a baked part hands its vertices over to the device.
    mutable std::vector<MeshPart> parts;
    Bounds bounds;
    mutable std::vector<MeshBuffers> buffers;
};

/// Adds a part to the one in the list that is drawn alike, or else to a new one.
void MergePart(std::vector<MeshPart>& parts, const MeshPart& part, const Material& material, const Matrix& placement);

}  // namespace nf
