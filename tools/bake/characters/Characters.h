// Bakes content/characters: NAME.clips into the clip library "Clips/NAME", and NAME.body into the skinned model
// "Models/Characters/NAME" with its texture. docs/content.md describes both.
#pragma once

namespace nf::bake {

class Bake;

void BakeClips(Bake& bake);
void BakeBodies(Bake& bake);

}  // namespace nf::bake
