/*
 * Turns the fields of a collider into a Shape at the object's world scale, and owns a Solid for as
 * long as the collider is enabled. Setters store a value and end in Reshape(), which notifies that
 * solid and, for a trigger, hands it to the TriggerSystem; while the collider is disabled they
 * only store. Each subclass supplies MakeShape(), which expresses its sizes as a box and a radius.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Solid.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/Model.h"

namespace nf {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("isTrigger", isTrigger);
    fields.Optional("center", center);
}

Bounds Collider::WorldBounds() const {
    return Solid::WorldShapeOf(*this).GetBounds();
}

void Collider::OnEnabled() {
    solid = std::make_unique<Solid>(*this);
    Reshape();
}

void Collider::OnDisabled() {
    solid = nullptr;
}

void Collider::Reshape() {
    if (!solid) return;
    solid->OnPlacementChanged();
    if (isTrigger) Engine::Get<TriggerSystem>().Add(*solid);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", size);
}

Shape BoxCollider::MakeShape(Vector3 scale) const {
    return {.half = abs(size) * scale * 0.5f};
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", radius);
}

Shape SphereCollider::MakeShape(Vector3 scale) const {
    return {.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("axis", axis);
}

Shape CapsuleCollider::MakeShape(Vector3 scale) const {
    const int along = static_cast<int>(axis);
    // The modulo picks the two axes across the capsule: for Y, which is 1, they are 2 and 0.
    Shape shape{.radius = std::abs(radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3])};
    // The round ends take up one radius each: height 2 and radius 0.5 leave a half line of 0.5,
    // while height 1 or less leaves 0, a sphere.
    if (shape.IsRound()) shape.half[along] = std::max(height * scale[along] / 2 - shape.radius, 0.0f);
    return shape;
}

void MeshCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Required("model", model);
}

void MeshCollider::Validate() {
    if (IsTrigger()) Fail("isTrigger: a mesh has no inside to sense");
}

Shape MeshCollider::MakeShape(Vector3 scale) const {
    // An empty shape has no size, so IsSound() is false for it.
    if (!model) return {};
    const Bounds& bounds = model->Merged()->GetBounds();
    return {.half = bounds.Size() * scale * 0.5f, .center = bounds.Center(), .model = model};
}

}  // namespace nf
