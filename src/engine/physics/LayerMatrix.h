// Which layers meet which, as "Builtin/Physics" says.
#pragma once

#include <array>

#include "engine/scene/Layers.h"

namespace nf {

struct LayerMatrix {
    LayerMatrix();
    static const LayerMatrix& Get();

    /// By layer: what blocks it. Always mutual.
    std::array<LayerMask, kLayerCount> collides;
    /// By layer: what its triggers sense.
    std::array<LayerMask, kLayerCount> senses;
    /// The layers whose triggers also sense what they flew through between two steps.
    LayerMask swept;
};

}  // namespace nf
