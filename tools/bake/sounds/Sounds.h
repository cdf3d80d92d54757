// The sounds of content/sounds: each recipe gives its clips, and its row of the audio table.
#pragma once

namespace nf::bake {

class Bake;

void BakeSounds(Bake& bake);

}  // namespace nf::bake
