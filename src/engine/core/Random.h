// Seeded chance. The same seed gives the same run.
#pragma once

#include <cstdint>

#include "engine/core/Maths.h"

namespace nf {

/// A stream of pseudo-random numbers. Game logic draws from Shared(); whatever only affects looks or sound keeps a
/// stream of its own, so that drawing a frame never changes what happens.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}

    /// The stream that starts from the engine's seed.
    static Random& Shared();

    uint64_t Next();
    /// From 0 up to but excluding 1.
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From `min` up to but excluding `max`; `min` if that leaves nothing.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

private:
    uint64_t state;
};

}  // namespace nf
