// Pictures of the running engine, for tests and for the people who look at their results.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace nf {

/// Draws the scene and the interface as they stand, at Screen::Size(). Opens a GL context without a display on first
/// use. Steps nothing.
Bitmap CaptureScreen();

/// The same, also saved as build/screens/NAME.png.
Bitmap Screenshot(const std::string& name);

}  // namespace nf
