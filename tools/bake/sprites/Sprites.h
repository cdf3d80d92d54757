// Paints the recipes of content/sprites into atlases, and those of content/pictures into pictures of their own.
#pragma once

namespace nf::bake {

class Bake;

/// After BakeFonts().
void BakeSprites(Bake& bake);

}  // namespace nf::bake
