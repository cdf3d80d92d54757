// What a scene tells navigation: where one can walk, and what is in the way for now.
#pragma once

#include <memory>

#include "engine/scene/Transform.h"

namespace nf {

class NavMeshAsset;

/// Offers a baked mesh while it is enabled. The mesh is in world space: the object's placement plays no part.
class NavSurface : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::shared_ptr<NavMeshAsset> mesh;
};

/// A box that is carved out of every mesh while it is enabled. It follows its object's placement and scale.
class NavObstacle : public Component, private PlacementWatcher {
public:
    void Describe(Fields& fields) override;

    Vector3 Center() const { return center; }
    Vector3 Size() const { return size; }
    void SetBox(Vector3 newCenter, Vector3 newSize);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPlacementChanged() override;

    Vector3 center;
    Vector3 size{1};
};

}  // namespace nf
