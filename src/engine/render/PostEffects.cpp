/*
 * Darkens the finished picture towards its edges and, above low quality, lays grain over it. Both
 * shaders put out black with a varying alpha, and their meshes are built in clip space, so no
 * matrix is needed.
 */
#include "engine/render/PostEffects.h"

#include <GLES3/gl3.h>

#include "engine/core/Time.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/Marks.h"

namespace nf {
namespace {

constexpr int kRingSides = 32;
constexpr int kGrainFrames = 61;
/// Radii, where 1 is the middle of the screen's edge, and how dark the vignette is there.
constexpr Vector2 kVignetteStops[] = {{0.8f, 0}, {0.95f, 0.06f}, {1.15f, 0.25f}, {1.45f, 0.7f}};

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 tint;
out float darkness;
void main() {
    darkness = tint.a;
    gl_Position = vec4(position, 1);
}
)";

constexpr const char* kVignette = R"(
in float darkness;
out vec4 result;
void main() { result = vec4(0, 0, 0, darkness); }
)";

// The alpha stays below 0.1, so grain takes away at most a tenth of the brightness.
constexpr const char* kGrain = R"(
uniform float seed;
out vec4 result;
void main() {
    vec2 cell = fract((gl_FragCoord.xy + seed * vec2(37, 17)) * vec2(0.1031, 0.0973));
    cell += dot(cell, cell.yx + 31.7);
    result = vec4(0, 0, 0, 0.1 * fract(cell.x * cell.y));
}
)";

// The middle, within radius 0.8, gets no triangles and costs nothing. The outermost stop lies
// beyond the screen's corners, at about 1.41.
MeshPart BuildRing() {
    constexpr uint32_t kStops = std::size(kVignetteStops);
    MeshPart ring;
    // The last spoke repeats the first one's place, which closes the ring without wrapping
    // indices.
    for (int side = 0; side <= kRingSides; ++side) {
        const Vector3 out = AngleAxis(360.0f * side / kRingSides, kForward) * kRight;
        for (uint32_t stop = 0; stop < kStops; ++stop) {
            const uint32_t here = ring.vertices.size(), before = here - kStops;
            const Vector2 value = kVignetteStops[stop];
            ring.vertices.push_back({.position = out * value.x, .tint = ToBytes({0, 0, 0, value.y})});
            // On the first spoke `before` has wrapped below zero, so it must not be used.
            if (side == 0 || stop == 0) continue;
            ring.indices.insert(ring.indices.end(), {before - 1, before, here, before - 1, here, here - 1});
        }
    }
    return ring;
}

MeshPart BuildSheet() {
    MeshPart sheet;
    AppendQuad(sheet, {}, kRight, kUp, {});
    return sheet;
}

}  // namespace

PostEffects::PostEffects()
    : vignette("vignette", kVertex, kVignette),
      grain("grain", kVertex, kGrain),
      ring({BuildRing()}),
      sheet({BuildSheet()}) {}

void PostEffects::Draw() {
    ApplyBlend(Blend::Alpha);
    vignette.Use();
    ring.Buffers(0).Draw();
    if (Graphics::Quality() != QualityLevel::Low) {
        grain.Use();
        // Wrapping keeps the shader's numbers small; the pattern repeats after 61 frames.
        grain.Set("seed", float(Time::FrameCount() % kGrainFrames));
        sheet.Buffers(0).Draw();
    }
    ApplyBlend(Blend::Opaque);
    // Keeps later index buffer bindings from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace nf
