// Templates, scenes and data files: copied into the package, then checked against the game's classes.
#pragma once

namespace nf::bake {

class Bake;

void BakeTemplates(Bake& bake);
/// Builds every template in the package, whichever step made it. Needs an Engine.
void CheckTemplates(Bake& bake);

}  // namespace nf::bake
