/*
 * Draws the whole interface in as few draw calls as the order of its graphics allows. Collect()
 * walks the flattened interface, and Add() turns each visible graphic into screen-space vertices
 * and files its indices under a batch of the same look. Upload() then sends all batches in shared
 * buffers, UploadGlyphs() brings the glyph texture up to date, and DrawBatch() issues one call per
 * batch. The glyph upload has to follow collection, since preparing the texts can change the glyph
 * page.
 */
#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include "engine/host/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Text.h"

namespace nf {
namespace {

constexpr const char* kVertexShader = R"(
uniform vec2 screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kTexturedShader = R"(
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
out vec4 result;
void main() { result = texture(picture, vUv) * vColor; })";

constexpr const char* kPlainShader = R"(
in vec4 vColor;
out vec4 result;
void main() { result = vColor; })";

// Half a step of an 8-bit channel: anything fainter rounds to zero.
constexpr float kInvisible = 0.5f / 255;
/// Texels to the pixel beyond which bilinear filtering shimmers, and the dearer smaller levels are worth their price.
constexpr float kMinified = 1.8f;

// Adding a half makes the truncating conversion round to the nearest byte.
glm::u8vec4 ToBytes(Color color) {
    return glm::clamp(Vector4(color.r, color.g, color.b, color.a), 0.0f, 1.0f) * 255.0f + 0.5f;
}

// Rectangles that only share an edge do not overlap, and neither does one without area.
bool Overlap(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThan(glm::max(a.min, b.min), glm::min(a.max, b.max)));
}

// Compares the first and third corners of the first triangle, which in a quad are opposite. A
// diagonal of 200 texels over 100 pixels gives 2, which is above the limit. The mesh must have
// indices.
bool IsMinified(const UiMesh& mesh, const Texture& texture, float scale) {
    const UiVertex &from = mesh.vertices[mesh.indices[0]], &to = mesh.vertices[mesh.indices[2]];
    const float texels = glm::length((to.uv - from.uv) * texture.Size());
    return texture.IsPicture() && texels > glm::distance(from.position, to.position) * scale * kMinified;
}

}  // namespace

UiRenderer::UiRenderer()
    : textured("interface", kVertexShader, kTexturedShader), plain("plain interface", kVertexShader, kPlainShader) {}

void UiRenderer::Draw() {
    const GlyphCache& glyphs = Engine::Get<GlyphCache>();
    // Taken before collecting, because that is what can move the generation on.
    const int generation = glyphs.Generation();
    Collect();
    // The glyph page filled up and was wiped under the texts that came first.
    if (glyphs.Generation() != generation) Collect();
    if (batches.empty()) return;

    Upload();
    UploadGlyphs();
    // Clips are in the screen's pixels, and the target may be larger or smaller.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // For a screen 1920 wide and a target 960 wide this is 0.5.
    toTarget = Vector2(viewport[2], viewport[3]) / Screen::Size();
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    for (const Batch& batch : batches) {
        if (&batch != &batches.front()) Graphics::HandOverIfIdle();
        DrawBatch(batch);
    }
    glDisable(GL_SCISSOR_TEST);
    // Left bound, the vertex array would record index buffer changes made by later code.
    glBindVertexArray(0);
}

void UiRenderer::Collect() {
    vertices.clear();
    indices.clear();
    batches.clear();
    for (const Placed& placed : Interface::Get().Flatten()) {
        Graphic* graphic = placed.rect->roles.graphic.Get();
        if (graphic && placed.alpha * graphic->Alpha() > kInvisible) Add(placed, *graphic);
    }
}

void UiRenderer::Add(const Placed& placed, Graphic& graphic) {
    Text* text = dynamic_cast<Text*>(&graphic);
    // Must come before GetMesh(), so that the mesh is built for the current scale and glyph page.
    if (text) text->SetRaster(placed.canvasScale, Engine::Get<GlyphCache>().Generation());
    const UiMesh& mesh = graphic.GetMesh();
    if (mesh.indices.empty()) return;

    const Matrix& world = placed.rect->LocalToWorld();
    // Glyphs are drawn for the pixel grid, so a text's origin must lie on it.
    const Vector2 origin = text ? glm::round(Vector2(world[3])) : Vector2(world[3]);
    const Color tint = graphic.Tint() * Color().WithAlpha(placed.alpha);
    const size_t first = vertices.size();
    Rect box{Vector2(INFINITY), Vector2(-INFINITY)};
    for (const UiVertex& vertex : mesh.vertices) {
        const Vector2 at = origin + Vector2(world[0]) * vertex.position.x + Vector2(world[1]) * vertex.position.y;
        // Textures have their top row first; the glyph page does not.
        vertices.push_back({at, {vertex.uv.x, text ? vertex.uv.y : 1 - vertex.uv.y}, ToBytes(vertex.color * tint)});
        box = {glm::min(box.min, at), glm::max(box.max, at)};
    }
    // Wholly clipped: the vertices just added are taken back, so nothing is uploaded for it.
    if (!Overlap(box, placed.clip)) return vertices.resize(first);
    // Only the visible part counts in overlap tests, so hidden parts do not hinder joining.
    box = {glm::max(box.min, placed.clip.min), glm::min(box.max, placed.clip.max)};

    Texture* texture = graphic.MainTexture();
    const bool minified = texture && IsMinified(mesh, *texture, glm::length(Vector2(world[0])));
    const Look look{texture, text != nullptr, minified, graphic.IsAdditive(), placed.clip};
    // Drawn at the end of the last batch of its look, unless something drawn after that batch overlaps it: it must
    // then come after that too. Graphics that share no pixel look the same in either order.
    Batch* joined = nullptr;
    // Take an icon, a label on it, then a second icon from the same texture. If the second is
    // clear of the label, the search passes the label's batch and joins the first icon's. If it
    // touches the label, the search stops and a new batch begins.
    for (auto batch = batches.rbegin(); batch != batches.rend() && !joined; ++batch) {
        if (batch->look == look)
            joined = &*batch;
        else if (std::ranges::any_of(batch->boxes, [&](const Rect& other) { return Overlap(other, box); }))
            break;
    }
    if (!joined) joined = &batches.emplace_back(Batch{.look = look});
    joined->boxes.push_back(box);
    // A mesh numbers its vertices from zero, so they are shifted to where they begin in the shared
    // array.
    for (const uint32_t index : mesh.indices) joined->indices.push_back(first + index);
}

void UiRenderer::Upload() {
    indices.clear();
    for (Batch& batch : batches) {
        // Batches keep their own indices until now because a later graphic may still join an
        // earlier batch.
        batch.firstIndex = indices.size();
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    }
    // Bound first, as it records the index buffer and the attribute layout set below.
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
    const auto attribute = [](GLuint location, GLint count, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour of 255 reaches the shader as 1; floats pass unchanged.
        glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void UiRenderer::UploadGlyphs() {
    constexpr int kSize = GlyphCache::kPageSize;
    // Asked before Get() below, so that storage and parameters are set up just once.
    const bool isNew = !glyphTexture.Exists();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture.Get());
    if (isNew) {
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, kSize, kSize);
        // The default filter reads smaller levels, and this texture has only one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Red, green and blue read as one and alpha as the stored coverage, so the textured shader
        // gives the text its vertex colour.
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    GlyphCache& glyphs = Engine::Get<GlyphCache>();
    const auto [from, to] = glyphs.TakeChangedRows();
    // No rows changed since the last upload, so the texture is already up to date.
    if (from == to) return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, kSize, to - from, GL_RED, GL_UNSIGNED_BYTE,
                    &glyphs.Page()[from * kSize]);
}

void UiRenderer::DrawBatch(const Batch& batch) {
    const Look& look = batch.look;
    Shader& shader = look.texture || look.glyphs ? textured : plain;
    shader.Use();
    shader.Set("screen", Screen::Size());
    if (look.texture) look.texture->Bind(0, look.minified ? Texture::Sampling::Tiled : Texture::Sampling::Clamped);
    if (look.glyphs) {
        // A sampler object left on the unit would override the filter set on the glyph texture.
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, glyphTexture.Get());
    }
    // The zero and one leave the target's own alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, look.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Both edges are rounded, not the size, so clips that meet on the screen also meet in the
    // target.
    const glm::ivec2 min = glm::round(look.clip.min * toTarget), max = glm::round(look.clip.max * toTarget);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    // With an index buffer bound, the pointer argument is a byte offset into it.
    glDrawElements(GL_TRIANGLES, batch.indices.size(), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)));
}

}  // namespace nf
