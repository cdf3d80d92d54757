// Draws the canvases over the frame: one vertex buffer, and one draw call for each run of graphics that share a
// texture, a clip and a way of blending. A graphic joins an earlier run of its kind when nothing drawn since then
// overlaps it, so that a display's buttons, which alternate between two atlases, take a few draw calls, not one each.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Shader.h"

namespace nf {

class Graphic;
class Texture;
struct Placed;

class UiRenderer : public Object {
public:
    UiRenderer();
    void Draw();

private:
    struct Vertex {
        Vector2 position, uv;
        glm::u8vec4 color;
    };

    struct Look {
        Texture* texture = nullptr;
        bool glyphs = false;
        bool minified = false;
        bool additive = false;
        Rect clip;

        bool operator==(const Look&) const = default;
    };

    struct Batch {
        Look look;
        /// Into `vertices`, in the order drawn.
        std::vector<uint32_t> indices;
        /// Where each of its graphics shows, in screen pixels.
        std::vector<Rect> boxes;
        /// Into the index buffer, once uploaded.
        size_t firstIndex = 0;
    };

    void Collect();
    void Add(const Placed& placed, Graphic& graphic);
    void Upload();
    void UploadGlyphs();
    void DrawBatch(const Batch& batch);

    std::vector<Vertex> vertices;
    /// Those of all the batches, one after the other.
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    /// The target's pixels to the screen's.
    Vector2 toTarget{1, 1};

    Shader textured, plain;
    GlName vertexArray{GlName::Kind::VertexArray};
    GlName vertexBuffer{GlName::Kind::Buffer};
    GlName indexBuffer{GlName::Kind::Buffer};
    GlName glyphTexture{GlName::Kind::Texture};
};

}  // namespace nf
