/*
 * Lines added while the switch is on are stored with an expiry time and the frame they were added
 * in, and are dropped in a later frame's input phase. Drawing projects each one through the main
 * camera on the CPU, widens it into a band of two triangles and sends all the bands to GL in a
 * single draw call. The switch lives apart from the store, so reading it doesn't touch the store,
 * and switching off empties the store.
 */
#include "engine/render/DebugLines.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
#include "engine/render/GlName.h"
#include "engine/render/Shader.h"

namespace nf {
namespace {

/// Pixels across a line on a screen 720 pixels high; wider on a taller one, so that it reads at any size.
constexpr float kWidthAt720 = 3;
/// Clip-space w in front of the eye below which a line is cut: the eye's own plane has no picture.
constexpr float kNearestW = 1e-3f;

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 tint;
out vec4 color;
void main() {
    color = tint;
    gl_Position = vec4(position, 0, 1);
}
)";

constexpr const char* kFragment = R"(
in vec4 color;
out vec4 result;
void main() { result = color; }
)";

struct Switch {
    bool on = false;
};

/// Exists only once lines have been switched on, and only then joins the frame.
struct Kept : System {
    void Run(Phase phase) override {
        if (phase != Phase::Input) return;
        const int64_t frame = Time::FrameCount();
        const double now = Time::UnscaledNow();
        // Both tests must hold. A line added in frame 10 with 0 seconds has already run out by the
        // clock, but its frame keeps it until the input phase of frame 11.
        std::erase_if(lines, [&](const DebugLines::Line& line) { return line.frame < frame && line.until <= now; });
    }

    struct Corner {
        Vector2 position;
        Vector4 tint;
    };

    // Projecting here rather than in the shader allows the width to be set in pixels, the same at
    // any distance.
    void AppendBand(const Matrix& worldToClip, const DebugLines::Line& line, Vector2 halfWidth) {
        Vector4 a = worldToClip * Vector4(line.from, 1), b = worldToClip * Vector4(line.to, 1);
        if (a.w < kNearestW && b.w < kNearestW) return;
        // The part behind the eye is cut off where it crosses the nearest plane.
        if (a.w < kNearestW) a = glm::mix(a, b, (kNearestW - a.w) / (b.w - a.w));
        // At most one end is cut, since a line with both ends too near has already returned, so
        // the divisor can't be 0. With w of -1 and 3, the cut lies about a quarter of the way
        // along.
        if (b.w < kNearestW) b = glm::mix(b, a, (kNearestW - b.w) / (a.w - b.w));
        const Vector2 from = Vector2(a) / a.w, to = Vector2(b) / b.w;
        // Across the line, in pixels, then back in the screen's units.
        Vector2 along = (to - from) / halfWidth;
        const float length = glm::length(along);
        // A line whose ends fall on the same point has no direction; the fixed one avoids dividing
        // by zero.
        along = length > 1e-6f ? along / length : Vector2(1, 0);
        const Vector2 across = Vector2(-along.y, along.x) * halfWidth;
        const Vector4 tint(line.color.r, line.color.g, line.color.b, line.color.a);
        for (const Vector2& corner :
             {from - across, from + across, to + across, from - across, to + across, to - across})
            corners.push_back({corner, tint});
    }

    void Draw() {
        const Handle<Camera> camera = Camera::Main();
        // A main camera that draws into a texture is skipped, because the widths below are worked
        // out from the screen's size.
        if (lines.empty() || !camera || camera->target) return;
        const Matrix worldToClip = camera->WorldToClip();
        const Vector2 screen(Screen::Size());
        const float width = kWidthAt720 * std::max(screen.y / 720, 1.0f);
        // Clip space is 2 units across, so half of a width in pixels is width / screen: 3 / 720
        // vertically on a screen 720 high.
        const Vector2 halfWidth = Vector2(width) / screen;
        corners.clear();
        for (const DebugLines::Line& line : lines) AppendBand(worldToClip, line, halfWidth);
        if (corners.empty()) return;

        shader.Use();
        glBindVertexArray(array.Get());
        glBindBuffer(GL_ARRAY_BUFFER, buffer.Get());
        glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        // The vertex array records the buffer bound at this moment, so the binding above must come
        // first.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                              reinterpret_cast<void*>(offsetof(Corner, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Corner),
                              reinterpret_cast<void*>(offsetof(Corner, tint)));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        ApplyBlend(Blend::Alpha);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners.size()));
        ApplyBlend(Blend::Opaque);
        glBindVertexArray(0);
    }

    std::vector<DebugLines::Line> lines;
    std::vector<Corner> corners;
    Shader shader{"debug lines", kVertex, kFragment};
    GlName array{GlName::Kind::VertexArray};
    GlName buffer{GlName::Kind::Buffer};
};

}  // namespace

bool DebugLines::IsOn() {
    return Engine::Get<Switch>().on;
}

void DebugLines::SetOn(bool on) {
    Engine::Get<Switch>().on = on;
    if (Kept* kept = Engine::Find<Kept>(); kept && !on) kept->lines.clear();
}

void DebugLines::Add(Vector3 from, Vector3 to, Color color, float seconds) {
    if (!IsOn()) return;
    Engine::Get<Kept>().lines.push_back(
        {from, to, color, Time::UnscaledNow() + std::max(seconds, 0.0f), Time::FrameCount()});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() {
    // Outlives the call, so that a reference can be returned even when no store exists.
    static const std::vector<Line> kNone;
    const Kept* kept = Engine::Find<Kept>();
    return kept ? kept->lines : kNone;
}

void DebugLines::Draw() {
    if (Kept* kept = Engine::Find<Kept>(); kept && IsOn()) kept->Draw();
}

}  // namespace nf
