// The one shader that draws the world, in variants that leave out what a surface does not need. Nearly all of its work
// is done at the vertices, which keeps a software renderer fast.
#pragma once

#include "engine/render/Shader.h"

namespace nf {

inline constexpr int kMostLights = 4;

struct SurfaceFeatures {
    auto operator<=>(const SurfaceFeatures&) const = default;

    bool textured = false;
    bool probe = false;  ///< Lit by a probe, not by its vertices' baked light.
    bool vertexLights = false;
    int pixelLights = 0;     ///< How many lamps are worked out at every pixel, instead of at the vertices.
    bool spots = false;      ///< Whether one of those lamps is a spot.
    bool discards = false;   ///< Cut out or dissolving.
    bool dissolves = false;  ///< Of those, one that dissolves at all: a cut-out alone leaves the pattern out.
    bool rim = false;        ///< Frosted or ghostly.
};

/// Made on first use, and kept for the engine's life.
Shader& SurfaceShader(SurfaceFeatures features);

}  // namespace nf
