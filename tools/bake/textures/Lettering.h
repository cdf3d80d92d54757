// Words on signs. One texture holds the letters, in a grid; a text is a row of rectangles cut from it.
#pragma once

#include "bake/models/Mesh.h"

namespace nf::bake::lettering {

/// The grid holds the printable ASCII characters, from the space on. "<" and ">" are drawn as arrows, "^" as an arrow
/// that points up.
inline constexpr int kColumns = 16, kRows = 6;
inline constexpr char kFirst = ' ';
/// A cell's width over its height.
inline constexpr float kAspect = 0.6f;

/// One line, centred on the origin and facing +z. Capitals fill about three quarters of `height`.
Mesh Write(std::string_view text, float height);

}  // namespace nf::bake::lettering
