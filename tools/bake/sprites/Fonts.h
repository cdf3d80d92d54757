// Puts the fonts that content/fonts.json lists into the package.
#pragma once

namespace nf::bake {

class Bake;

/// Writes each as "Fonts/Name", with its file beside it.
void BakeFonts(Bake& bake);

}  // namespace nf::bake
