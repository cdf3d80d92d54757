/*
 * Captures the engine's current picture offscreen and can save it as a PNG in a folder beside the
 * one that holds the test binary.
 */
#include "support/Screenshot.h"

#include "engine/core/Files.h"
#include "engine/host/Window.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"

namespace nf {

Bitmap CaptureScreen() {
    Window::EnsureOffscreen();
    return Graphics::Capture();
}

Bitmap Screenshot(const std::string& name) {
    Bitmap picture = CaptureScreen();
    ReplaceFile(BuildDir().parent_path() / "screens" / (name + ".png"), picture.EncodePng(), Durability::Cached);
    return picture;
}

}  // namespace nf
