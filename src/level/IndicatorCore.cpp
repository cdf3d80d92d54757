/*
 * Pushes a marker from the centre out to the screen's edge rectangle.
 */
#include "level/IndicatorCore.h"

namespace nf::ScreenDirectionIndicatorTools {

EdgePlace GetArrowIndicatorPositionAndAngle(Vector3 screenPoint, Vector2 centre, Vector2 bounds) {
    Vector2 direction = Vector2(screenPoint) - centre;
    // Behind the camera the projection comes out mirrored.
    if (screenPoint.z < 0) direction = -direction;
    if (glm::length(direction) <= 0) direction = {0, -1};
    // The nearer side limits the stretch: direction (200, 50) with bounds (100, 100) gives 0.5, so
    // the marker lands at (100, 25) from the centre.
    const float scale =
        std::min(bounds.x / std::max(std::abs(direction.x), 1e-6f), bounds.y / std::max(std::abs(direction.y), 1e-6f));
    return {centre + direction * scale, std::atan2(direction.y, direction.x)};
}

}  // namespace nf::ScreenDirectionIndicatorTools
