#include "player/AimAssistTarget.h"

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "framework/LayerTools.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

/// The squared distance of `target` from the line of aim, and how far along it the target lies.
struct AlongAim {
    float along, squaredOff;
};

AlongAim Measure(Vector3 target, const Ray& aim) {
    const Vector3 v = target - aim.origin;
    const float along = glm::dot(aim.direction, v);
    return {along, glm::dot(v, v) - along * along};
}

}  // namespace

void AimAssistTarget::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("magneticRadius", magneticRadius);
    fields.Optional("dampingRadius", dampingRadius);
}

void AimAssistTarget::Validate() {
    if (maxDistance <= 0 || magneticRadius <= 0 || dampingRadius <= 0) Fail("the distances must be above 0");
}

void AimAssistTarget::OnEnabled() {
    PlayerCore::Ins().AddAimAssistPoint(*this);
}

void AimAssistTarget::OnDisabled() {
    PlayerCore::Ins().RemoveAimAssistPoint(*this);
}

bool AimAssistTarget::InRange(Vector3 eye) const {
    return glm::distance(GetTransform().Position(), eye) <= maxDistance;
}

bool AimAssistTarget::RayPlayer(Vector3 eye) const {
    const Vector3 from = GetTransform().Position();
    const Vector3 towards = eye - from;
    const float distance = glm::length(towards);
    if (distance < 1e-5f) return true;
    // As far as the eye and no farther: the camera can sit outside the player's capsule, and a ray that went on past it
    // would miss him and meet whatever lies behind.
    const auto hit =
        Physics::Raycast({from, towards / distance}, std::min(distance, maxDistance), LayerTools::AimAssetMask);
    if (!hit) return distance <= maxDistance;
    return hit->GetObject().Layer() == LayerTools::PlayerLayer;
}

bool AimAssistTarget::Intersect(const Ray& aim) const {
    const AlongAim measured = Measure(GetTransform().Position(), aim);
    return measured.along >= 0 && std::sqrt(std::max(measured.squaredOff, 0.0f)) <= magneticRadius;
}

float AimAssistTarget::DistanceToCenter(const Ray& aim) const {
    const AlongAim measured = Measure(GetTransform().Position(), aim);
    if (measured.along < 0 || measured.squaredOff <= 0) return 0;
    return std::sqrt(measured.squaredOff);
}

}  // namespace nf
