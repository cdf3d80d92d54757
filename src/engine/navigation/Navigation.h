// Paths and points on the navigation meshes of the enabled NavSurfaces. A path stays on the surface where it starts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Maths.h"

namespace nf {

inline constexpr uint32_t kAllNavAreas = ~0u;

struct NavFilter {
    int agentType = 0;
    uint32_t areaMask = kAllNavAreas;  ///< Bit n allows area n.
};

enum class PathStatus {
    Complete,
    Partial,  ///< The target is cut off; the path leads as near as it can.
    Invalid,  ///< The start or the target is far from any mesh. There are no corners.
};

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vector3> corners;  ///< The first is the start.
};

struct NavSample {
    Vector3 position;
    int area = 0;

    uint32_t AreaMask() const { return 1u << area; }
};

class Navigation {
public:
    static NavPath FindPath(Vector3 from, Vector3 to, NavFilter filter = {});
    /// The nearest point of a mesh, if one is within `maxDistance`.
    static std::optional<NavSample> Sample(Vector3 position, float maxDistance, NavFilter filter = {});
};

}  // namespace nf
