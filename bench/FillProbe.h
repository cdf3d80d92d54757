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
    /// Has the renderer draw a few empty frames into the window's framebuffer, and waits for each: a software
    /// renderer holds the commands that it sorted into tiles for its last frames until it draws the next ones, as much
    /// as a full frame of the hospital asks, so memory read straight after the game's frames varies with them.
    static void Drain();

private:
    uint32_t program = 0, texture = 0, vertexArray = 0, buffer = 0;
};

}  // namespace nf::bench
