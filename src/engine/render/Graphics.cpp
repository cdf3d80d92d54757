#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include <limits>

#include "engine/host/Screen.h"
#include "engine/render/CameraPass.h"
#include "engine/render/DebugLines.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderScene.h"

namespace nf {
namespace {

struct Settings {
    QualityLevel quality = QualityLevel::Medium;
    int maximumShaderLod = std::numeric_limits<int>::max();
    std::map<std::string, float, std::less<>> globals;
    Event<> overlay;
};

/// What drawing keeps from frame to frame.
struct Resources {
    MeshBuffers scratch;
    HandOver handOver;
    PostEffects postEffects;
    /// The frame, while the resolution differs from the surface's size.
    std::unique_ptr<RenderTexture> frame;
};

/// Null stands for the window, which is as large as the surface.
void BindTarget(RenderTexture* target) {
    target ? target->BindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = target ? target->Size() : Screen::SurfaceSize();
    glViewport(0, 0, size.x, size.y);
}

/// Where a frame for that surface is drawn: the surface itself when it has the resolution's size.
RenderTexture* FrameTarget(Resources& resources, RenderTexture* surface) {
    const Vector2 surfaceSize = surface ? surface->Size() : Screen::SurfaceSize();
    if (surfaceSize == Screen::Size()) return surface;
    if (!resources.frame || resources.frame->Size() != Screen::Size()) {
        resources.frame = std::make_unique<RenderTexture>(Screen::Width(), Screen::Height());
    }
    return resources.frame.get();
}

void Stretch(RenderTexture& source, RenderTexture* surface) {
    source.BindAsTarget();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    BindTarget(surface);
    const glm::ivec2 size = surface ? surface->Size() : Screen::SurfaceSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    BindTarget(surface);
}

void ResetState() {
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
        glDisable(capability);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
}

/// Where in the depth range an overlay camera (the hands) draws, and where the camera below it: all of the overlay lies
/// in front of all of the world.
constexpr Vector2 kOverlayDepths{0, 1.0f / 8}, kUnderlayDepths{1.0f / 8, 1};

/// A camera and the overlay that draws on top of it. The overlay's solids come first: they fill the depth buffer where
/// they stand, so that nothing of the world behind them is shaded there; what shows through the overlay comes last.
void DrawOverlaid(const Camera& under, const Camera& over, Resources& resources) {
    CameraPass below(under, resources.scratch, resources.handOver), above(over, resources.scratch, resources.handOver);
    below.Collect();
    above.Collect();
    below.Clear();
    above.DrawSolids(kOverlayDepths);
    // Handed to a software renderer's threads at once: they shade the hands, which cover much of the screen, while the
    // world is still being binned, rather than waiting for the first of its solids.
    resources.handOver.Now();
    below.DrawSolids(kUnderlayDepths);
    below.DrawBlended(kUnderlayDepths);
    above.DrawBlended(kOverlayDepths);
}

/// Null stands for the window.
void DrawFrame(RenderTexture* surface) {
    Resources& resources = Engine::Get<Resources>();
    RenderTexture* const frame = FrameTarget(resources, surface);
    ResetState();
    std::vector<Handle<Camera>> cameras;
    for (const auto& camera : RenderScene::Get().cameras) {
        cameras.insert(std::ranges::upper_bound(cameras, camera->order, {}, &Camera::order), camera);
    }
    for (const auto& camera : cameras) {
        if (!camera->target) continue;
        BindTarget(camera->target.get());
        CameraPass(*camera, resources.scratch, resources.handOver).Draw();
    }
    std::erase_if(cameras, [](const auto& camera) { return camera->target != nullptr; });

    BindTarget(frame);
    if (cameras.empty() || cameras.front()->clear == CameraClear::Depth) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i) {
        const bool overlaid = i + 1 < cameras.size() && cameras[i]->clear != CameraClear::Depth &&
                              cameras[i + 1]->clear == CameraClear::Depth;
        if (!overlaid) {
            CameraPass(*cameras[i], resources.scratch, resources.handOver).Draw();
            continue;
        }
        DrawOverlaid(*cameras[i], *cameras[i + 1], resources);
        ++i;
    }
    if (std::ranges::any_of(cameras, [](const auto& camera) { return camera->postProcessing; })) {
        resources.postEffects.Draw();
    }
    DebugLines::Draw();
    if (frame != surface) Stretch(*frame, surface);
    // The interface is drawn over the stretched picture, at the surface's own size: drawn before, on a larger frame,
    // each of its pixels would be shaded more than once over for the same look.
    Graphics::Overlay()();
}

}  // namespace

QualityLevel Graphics::Quality() {
    return Engine::Get<Settings>().quality;
}

void Graphics::SetQuality(QualityLevel level) {
    Engine::Get<Settings>().quality = std::clamp(level, QualityLevel::Low, QualityLevel::High);
}

int Graphics::MaximumShaderLod() {
    return Engine::Get<Settings>().maximumShaderLod;
}

void Graphics::SetMaximumShaderLod(int lod) {
    Engine::Get<Settings>().maximumShaderLod = lod;
}

float Graphics::Global(std::string_view name) {
    const auto& globals = Engine::Get<Settings>().globals;
    const auto found = globals.find(name);
    return found != globals.end() ? found->second : 0;
}

void Graphics::SetGlobal(std::string_view name, float value) {
    Engine::Get<Settings>().globals[std::string(name)] = value;
}

Event<>& Graphics::Overlay() {
    return Engine::Get<Settings>().overlay;
}

void Graphics::HandOverIfIdle() {
    Engine::Get<Resources>().handOver.IfIdle();
}

void Graphics::Draw() {
    DrawFrame(nullptr);
}

Bitmap Graphics::Capture() {
    RenderTexture screen(static_cast<int>(Screen::SurfaceSize().x), static_cast<int>(Screen::SurfaceSize().y));
    DrawFrame(&screen);
    Bitmap picture(screen.Width(), screen.Height());
    const size_t rowSize = size_t(picture.width) * picture.channels;
    for (int y = 0; y < picture.height; ++y) {
        glReadPixels(0, picture.height - 1 - y, picture.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     &picture.pixels[y * rowSize]);
    }
    // A window shows nothing of what lies behind it.
    for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    if (const GLenum error = glGetError()) Fail("GL reported error {:#x}", error);
    return picture;
}

}  // namespace nf
