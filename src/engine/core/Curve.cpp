/*
 * Checks the order of a curve's keys once, then finds the pair around a time by binary search.
 */
#include "engine/core/Curve.h"

#include "engine/core/Failure.h"

namespace nf {

Curve::Curve(std::vector<Vector2> keys) : keys(std::move(keys)) {
    if (!std::ranges::is_sorted(this->keys, {}, [](Vector2 key) { return key.x; })) Fail("a curve's times must ascend");
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key strictly later than time, so equal times make a step: keys (1, 5) and (1, 9)
    // give 9 at 1.
    const auto next = std::ranges::upper_bound(keys, time, {}, [](Vector2 key) { return key.x; });
    if (next == keys.begin()) return keys.front().y;
    if (next == keys.end()) return keys.back().y;
    const Vector2 previous = *std::prev(next);
    return Lerp(previous.y, next->y, InverseLerp(previous.x, next->x, time));
}

}  // namespace nf
