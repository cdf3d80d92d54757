// Draws the canvases over the frame: one vertex buffer, and one draw call for each run of graphics that share a
// texture, a clip and a way of blending.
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
        size_t firstIndex, indexCount;
    };

    void Collect();
    void Add(const Placed& placed, Graphic& graphic);
    void Upload();
    void UploadGlyphs();
    void DrawBatch(const Batch& batch);

    std::vector<Vertex> vertices;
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
