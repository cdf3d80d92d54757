#include "engine/animation/Ease.h"

#include "engine/core/Maths.h"

namespace nf {
namespace {

/// A ball dropped from 0 that comes to rest at 1 after three bounces.
float Drop(float t) {
    const float x = t * 2.75f;
    if (x < 1) return x * x;
    if (x < 2) return 0.75f + (x - 1.5f) * (x - 1.5f);
    if (x < 2.5f) return 0.9375f + (x - 2.25f) * (x - 2.25f);
    return 0.984375f + (x - 2.625f) * (x - 2.625f);
}

/// The "In" shape of a family; its other two shapes mirror it.
float EaseIn(Ease family, float t) {
    constexpr float kOvershoot = 1.7f;
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * (t + kOvershoot * (t - 1));
        case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
        default: return 1 - Drop(1 - t);
    }
}

}  // namespace

float Eased(Ease ease, float t) {
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
    // After Linear, the values come in threes: In, Out, InOut.
    const int shape = (static_cast<int>(ease) - 1) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - shape);
    if (shape == 0) return EaseIn(family, t);
    if (shape == 1) return 1 - EaseIn(family, 1 - t);
    return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

}  // namespace nf
