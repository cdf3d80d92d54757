// The finish of a frame: a vignette and film grain. Both are blended over the picture, which is never read back.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace nf {

class PostEffects {
public:
    PostEffects();

    void Draw();

private:
    Shader vignette, grain;
    /// The vignette leaves the middle of the screen out, which saves half of its cost.
    Mesh ring, sheet;
};

}  // namespace nf
