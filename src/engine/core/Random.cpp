#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace nf {

Random& Random::Shared() {
    struct SharedStream {
        Random random{Engine::Settings().seed};
    };
    return Engine::Get<SharedStream>().random;
}

uint64_t Random::Next() {
    // The standard distributions differ between libraries, so the numbers come from a counter put through a mixer.
    uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

float Random::Value() {
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

}  // namespace nf
