#include "support/Screenshot.h"

#include "engine/core/Files.h"
#include "engine/host/Window.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"

namespace nf {

Bitmap CaptureScreen() {
    // Never closed: textures that tests still hold may outlive any engine, and a driver that is unloaded leaves its
    // memory looking leaked.
    [[maybe_unused]] static const Window* const window = new Window("tests", Window::Kind::Offscreen);
    return Graphics::Capture();
}

Bitmap Screenshot(const std::string& name) {
    Bitmap picture = CaptureScreen();
    ReplaceFile(BuildDir().parent_path() / "screens" / (name + ".png"), picture.EncodePng(), Durability::Cached);
    return picture;
}

}  // namespace nf
