// A value over time, drawn through keys. Written in data as [[time, value], ...].
#pragma once

#include <vector>

#include "engine/core/Maths.h"

namespace nf {

/// Straight between its keys, and level before the first and after the last.
class Curve {
public:
    Curve() = default;
    /// x is the time and y the value. Throws unless the times ascend.
    explicit Curve(std::vector<Vector2> keys);

    /// 0 if there are no keys.
    float Evaluate(float time) const;
    const std::vector<Vector2>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }

private:
    std::vector<Vector2> keys;
};

}  // namespace nf
