// The yardstick of drawing: one textured layer over the whole screen, with nothing else drawn. What a frame of the game
// costs is read against it, so that a slower or faster renderer moves both alike.
#pragma once

#include <cstdint>

namespace nf::bench {

class FillProbe {
public:
    /// Needs the window's GL context to be current.
    FillProbe();
    FillProbe(const FillProbe&) = delete;
    /// Leaves nothing bound.
    ~FillProbe();

    /// Into the window's framebuffer.
    void Draw(int width, int height);
    /// Waits until the renderer has drawn all that was asked of it.
    static void Finish();

private:
    uint32_t program = 0, texture = 0, vertexArray = 0, buffer = 0;
};

}  // namespace nf::bench
