// The clips of the weapon preview: each weapon that the popup presents, in the player's hands, drawn, fired and
// reloaded, recorded from the game's own models and clips through the engine's renderer, without a display.
#pragma once

namespace nf::bake {

class Bake;

/// Needs the models, clips and templates baked; its jobs start an Engine, so the step runs them one at a time.
void BakeVideos(Bake& bake);

}  // namespace nf::bake
