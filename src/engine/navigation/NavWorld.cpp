/*
 * Keeps the offered meshes and the enabled obstacles, and answers nearest-point queries on the
 * carved meshes. Adding a surface, or adding or removing an obstacle, only clears the carved flag;
 * the next valid query carves before it searches. Surfaces and obstacles are held as bare
 * pointers, so each must be removed before it is destroyed.
 */
#include "engine/navigation/NavWorld.h"

namespace nf {
namespace {

constexpr float kFarthestSample = 1000;

/// The upright box around an obstacle, which may be tilted.
CarvingBox BoxOf(const NavObstacle& obstacle) {
    const Transform& transform = obstacle.GetTransform();
    const float yaw = transform.Euler().y;
    // With the yaw taken off, only the tilt is left, and its absolute columns give the enclosing
    // extent. A half-size of (1, 0.5, 0.5) rolled 90 degrees about z becomes (0.5, 1, 0.5).
    const glm::mat3 tilt(AngleAxis(-yaw, kUp) * transform.Rotation());
    const Vector3 half = abs(obstacle.Size() * transform.WorldScale()) * 0.5f;
    return {transform.TransformPoint(obstacle.Center()),
            abs(tilt[0]) * half.x + abs(tilt[1]) * half.y + abs(tilt[2]) * half.z, yaw};
}

}  // namespace

void NavWorld::Add(const NavSurface& surface, const NavMeshAsset& asset) {
    Within(asset.Path(), [&] {
        for (const NavTiles& tiles : asset.meshes) meshes.push_back({&surface, std::make_unique<CarvedMesh>(tiles)});
    });
    MarkObstaclesChanged();
}

void NavWorld::Remove(const NavSurface& surface) {
    // Carving depends on the obstacles alone, so the meshes that stay need no new one.
    std::erase_if(meshes, [&](const Offered& offered) { return offered.surface == &surface; });
}

void NavWorld::Add(const NavObstacle& obstacle) {
    obstacles.push_back(&obstacle);
    MarkObstaclesChanged();
}

void NavWorld::Remove(const NavObstacle& obstacle) {
    std::erase(obstacles, &obstacle);
    MarkObstaclesChanged();
}

std::optional<NavWorld::Found> NavWorld::Nearest(Vector3 position, float maxDistance, NavFilter filter) {
    // The negated test also turns away a NaN distance.
    if (!IsFinite(position) || !(maxDistance >= 0)) return std::nullopt;
    if (!std::exchange(carved, true)) Carve();

    std::optional<Found> nearest;
    float reach = std::min(maxDistance, kFarthestSample);
    for (const auto& [surface, mesh] : meshes) {
        if (mesh->AgentType() != filter.agentType) continue;
        if (const auto spot = mesh->Nearest(position, reach, filter.areaMask)) {
            nearest = {mesh.get(), *spot};
            // A later mesh is searched only as far as the best spot so far.
            reach = distance(spot->sample.position, position);
        }
    }
    return nearest;
}

void NavWorld::Carve() {
    std::vector<CarvingBox> boxes;
    for (const NavObstacle* obstacle : obstacles) {
        const CarvingBox box = BoxOf(*obstacle);
        if (IsFinite(box.center + box.half) && box.half != Vector3(0)) boxes.push_back(box);
    }
    for (const Offered& offered : meshes) offered.mesh->Carve(boxes);
}

}  // namespace nf
