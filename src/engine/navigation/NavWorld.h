// The navigation folder's own state. Obstacles are carved when a mesh is next asked for, so a door that swings or a
// level that loads costs one rebuild.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/CarvedMesh.h"
#include "engine/navigation/NavSurface.h"

namespace nf {

class NavWorld {
public:
    struct Found {
        const CarvedMesh* mesh;
        CarvedMesh::Spot spot;
    };

    static NavWorld& Get() { return Engine::Get<NavWorld>(); }

    void Add(const NavSurface& surface, const NavMeshAsset& asset);
    void Remove(const NavSurface& surface);
    void Add(const NavObstacle& obstacle);
    void Remove(const NavObstacle& obstacle);
    void MarkObstaclesChanged() { carved = false; }

    /// The nearest point on any mesh of the filter's agent type.
    std::optional<Found> Nearest(Vector3 position, float maxDistance, NavFilter filter);

private:
    struct Offered {
        const NavSurface* surface;
        std::unique_ptr<CarvedMesh> mesh;
    };

    void Carve();

    std::vector<Offered> meshes;
    std::vector<const NavObstacle*> obstacles;
    bool carved = false;
};

}  // namespace nf
