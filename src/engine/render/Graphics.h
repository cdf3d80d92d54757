// The settings of drawing, and the call that draws a frame. Only Draw() and Capture() need a GL context.
#pragma once

#include <string_view>

#include "engine/core/Delegate.h"

namespace nf {

struct Bitmap;

enum class QualityLevel {
    Low,     ///< Two dynamic lights to an object, lit at its vertices.
    Medium,  ///< Four lights, smoother textures, film grain.
    High,    ///< Dynamic lights are worked out at every pixel.
};

class Graphics {
public:
    static QualityLevel Quality();
    static void SetQuality(QualityLevel level);
    /// The most detailed shader that may draw: a shader's detail level is kPixelLitLod for dynamic lights worked out
    /// at every pixel, and the plainer vertex-lit one below it is always allowed. No limit until one is set.
    static int MaximumShaderLod();
    static void SetMaximumShaderLod(int lod);
    static constexpr int kPixelLitLod = 500;

    /// A named value for every material that has none of its own by that name. 0 until it is set.
    static float Global(std::string_view name);
    static void SetGlobal(std::string_view name, float value);

    /// Called last in every drawn frame, for the interface. The frame is bound, with a viewport of Screen::Size();
    /// depth test, culling, blending and scissor are off. A listener may leave any state behind but the framebuffer.
    static Event<>& Overlay();
    /// For a listener of Overlay(), between its draw calls: hands what has been drawn to a software renderer's threads
    /// if they have finished what they were handed, so that they go on with the end of the world's picture while the
    /// interface is still being binned, rather than wait for its last call.
    static void HandOverIfIdle();

    /// Draws the scene as it stands at the screen's resolution, stretched over the window. Changes nothing that the
    /// game can see.
    static void Draw();
    /// The same into a picture of the surface's size, as the window shows it.
    static Bitmap Capture();
};

}  // namespace nf
