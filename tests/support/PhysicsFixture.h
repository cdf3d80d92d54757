// Scenery for tests of physics and navigation, and of whatever walks.
#pragma once

#include <gmock/gmock.h>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace nf {

/// A solid box on the named layer.
inline Handle<BoxCollider> AddBox(Vector3 center, Vector3 size, std::string_view layer = "Wall", Vector3 euler = {}) {
    const auto object = SceneObject::Create("Box");
    object->SetLayer(LayerIndex(layer));
    object->GetTransform().SetPosition(center);
    object->GetTransform().SetEuler(euler);
    const auto box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

/// A rectangle of floor between two corners, which rises along z if their heights differ.
inline void AddNavFloor(std::vector<NavTriangle>& triangles, Vector3 min, Vector3 max, int area = 0) {
    triangles.push_back({min, {min.x, max.y, max.z}, max, area});
    triangles.push_back({min, max, {max.x, min.y, min.z}, area});
}

MATCHER_P2(IsNear, expected, tolerance, fmt::format("is near ({}, {}, {})", expected.x, expected.y, expected.z)) {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, expected) <= tolerance;
}

}  // namespace nf
