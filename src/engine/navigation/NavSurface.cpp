/*
 * Enabling a surface or an obstacle registers it with NavWorld and disabling takes it out again,
 * while a change to an obstacle's box or placement merely marks the carving stale, so the cost
 * falls on the next query.
 */
#include "engine/navigation/NavSurface.h"

#include "engine/navigation/NavWorld.h"

namespace nf {

void NavSurface::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("mesh", mesh);
}

void NavSurface::OnEnabled() {
    // Without a mesh nothing is offered, and Remove later finds nothing to erase.
    if (mesh) NavWorld::Get().Add(*this, *mesh);
}

void NavSurface::OnDisabled() {
    NavWorld::Get().Remove(*this);
}

void NavObstacle::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("center", center);
    fields.Optional("size", size);
}

void NavObstacle::SetBox(Vector3 newCenter, Vector3 newSize) {
    center = newCenter;
    size = newSize;
    OnPlacementChanged();
}

void NavObstacle::OnEnabled() {
    GetTransform().Watch(*this);
    NavWorld::Get().Add(*this);
}

void NavObstacle::OnDisabled() {
    GetTransform().Unwatch(*this);
    NavWorld::Get().Remove(*this);
}

void NavObstacle::OnPlacementChanged() {
    NavWorld::Get().MarkObstaclesChanged();
}

}  // namespace nf
