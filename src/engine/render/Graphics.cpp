#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include "engine/host/Screen.h"
#include "engine/render/CameraPass.h"
#include "engine/render/DebugLines.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderScene.h"

namespace nf {
namespace {

struct Settings {
    QualityLevel quality = QualityLevel::Medium;
    std::map<std::string, float, std::less<>> globals;
    Event<> overlay;
};

/// What drawing keeps from frame to frame.
struct Resources {
    MeshBuffers scratch;
    PostEffects postEffects;
    std::unique_ptr<RenderTexture> reduced;  ///< For the world, while it is drawn smaller than the screen.
};

/// Null stands for the window.
void BindTarget(RenderTexture* target) {
    target ? target->BindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = target ? target->Size() : Screen::Size();
    glViewport(0, 0, size.x, size.y);
}

/// Null if the world is drawn at the screen's own size.
RenderTexture* ReducedTarget(Resources& resources) {
    const int height = Screen::RenderHeight();
    if (height <= 0 || height >= Screen::Height()) return nullptr;
    const int width = std::max(Screen::Width() * height / Screen::Height(), 1);
    if (!resources.reduced || resources.reduced->Size() != Vector2(width, height)) {
        resources.reduced = std::make_unique<RenderTexture>(width, height);
    }
    return resources.reduced.get();
}

void Stretch(RenderTexture& source, RenderTexture* screen) {
    source.BindAsTarget();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    BindTarget(screen);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, Screen::Width(), Screen::Height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    BindTarget(screen);
}

void ResetState() {
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
        glDisable(capability);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
}

void DrawFrame(RenderTexture* screen) {
    Resources& resources = Engine::Get<Resources>();
    ResetState();
    std::vector<Handle<Camera>> cameras;
    for (const auto& camera : RenderScene::Get().cameras) {
        cameras.insert(std::ranges::upper_bound(cameras, camera->order, {}, &Camera::order), camera);
    }
    for (const auto& camera : cameras) {
        if (!camera->target) continue;
        BindTarget(camera->target.get());
        CameraPass(*camera, resources.scratch).Draw();
    }
    std::erase_if(cameras, [](const auto& camera) { return camera->target != nullptr; });

    RenderTexture* reduced = cameras.empty() ? nullptr : ReducedTarget(resources);
    BindTarget(reduced ? reduced : screen);
    if (cameras.empty() || cameras.front()->clear == CameraClear::Depth) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const auto& camera : cameras) CameraPass(*camera, resources.scratch).Draw();
    if (std::ranges::any_of(cameras, [](const auto& camera) { return camera->postProcessing; })) {
        resources.postEffects.Draw();
    }
    if (reduced) Stretch(*reduced, screen);
    // At the screen's own size, so that they stay sharp over a world drawn smaller.
    DebugLines::Draw();
    Graphics::Overlay()();
}

}  // namespace

QualityLevel Graphics::Quality() {
    return Engine::Get<Settings>().quality;
}

void Graphics::SetQuality(QualityLevel level) {
    Engine::Get<Settings>().quality = std::clamp(level, QualityLevel::Low, QualityLevel::High);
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

void Graphics::Draw() {
    DrawFrame(nullptr);
}

Bitmap Graphics::Capture() {
    RenderTexture screen(Screen::Width(), Screen::Height());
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
