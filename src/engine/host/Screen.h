// The surface that the game is shown on. It has a size with or without a window.
#pragma once

#include "engine/core/Maths.h"

namespace nf {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// In pixels of the resolution: the game is drawn at this size, world and interface alike, and stretched over the
    /// whole surface. Touches, the interface and projected points all use these, with the origin at the bottom left.
    static int Width();
    static int Height();
    static Vector2 Size() { return {Width(), Height()}; }
    /// The part that no notch covers.
    static Rect SafeArea();

    /// For the host and for tests: the surface's own size in pixels. `leftInset` and `rightInset` are the widths of
    /// its unsafe strips. A resolution that was set keeps its height and takes the surface's proportions, as a window
    /// that is resized would otherwise stretch the picture.
    static void Resize(int width, int height, float leftInset = 0, float rightInset = 0);
    /// What the picture is stretched over: the window, or the phone's panel.
    static Vector2 SurfaceSize();

    /// Draws the game at that size from now on, and maps touches to it, as a full-screen resolution does on a phone.
    /// Until it is set, the resolution is the surface's own.
    static void SetResolution(int width, int height);

    /// Frames a second that the host aims for; 0 or less means as many as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// While set, the host runs frames back to back and the target rate waits. For start-up, where a frame is a step
    /// of loading behind a still picture, and pacing would only hold the game back.
    static bool IsUnpaced();
    static void SetUnpaced(bool unpaced);

    /// Whether the display is kept from dimming and sleeping.
    static bool IsKeptAwake();
    static void KeepAwake(bool awake);
};

}  // namespace nf
