// Turns a scene's triangles into the file of its navigation mesh. Needs no engine, and may run on any thread.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace nf {

inline constexpr int kNavAreaCount = 16;
/// The area of a triangle that is in the way but is never walked on, such as a table's top.
inline constexpr int kNotWalkable = -1;

/// cross(b - a, c - a) points out of its front; only a front that faces up is walked on.
struct NavTriangle {
    Vector3 a, b, c;
    int area = 0;
};

/// A size of walker. Each gets a mesh of its own. Metres and degrees.
struct NavAgentType {
    int id = 0;
    float radius = 0.3f;
    float height = 1.8f;
    float stepHeight = 0.35f;
    float slopeLimit = 46;
};

struct NavMeshSettings {
    std::vector<NavAgentType> agentTypes{NavAgentType()};
    /// The horizontal resolution. Build time and file size go with its inverse square: open country wants 0.3 or more.
    float cellSize = 0.1f;
};

/// The bytes of a ".navmesh" file. Throws if the input is unsound.
std::string BuildNavMesh(std::span<const NavTriangle> triangles, const NavMeshSettings& settings = {});

}  // namespace nf
