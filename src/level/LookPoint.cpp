#include "level/LookPoint.h"

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "level/CameraCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// How far the look point sees the player's eye.
constexpr float kSightReach = 10;

}  // namespace

void LookPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("distanceFix", distanceFix);
    fields.Optional("forwardShow", forwardShow);
}

void LookPoint::Validate() {
    if (!Target()) Fail("it needs something usable above it");
}

void LookPoint::OnBecameInvisible() {
    inCamera = false;
    Show(false);
}

bool LookPoint::IsInAngle(float factor) const {
    const Handle<VirtualCamera> camera = CameraCore::Ins().VMEvCamera();
    if (!camera) return false;
    const Vector3 forward = camera->GetTransform().Forward();
    const Vector3 towards = GetTransform().Position() - camera->GetTransform().Position();
    const float lengths = glm::length(forward) * glm::length(towards);
    const float angle =
        lengths < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(glm::dot(forward, towards) / lengths, -1.0f, 1.0f)));
    return angle < interactiveAngle * factor;
}

void LookPoint::OnUpdate(float) {
    if (!inCamera) return;
    Show(IsWanted());
}

bool LookPoint::IsWanted() {
    // Only read here, in the frame: the pointer is not kept.
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (!player) return false;
    const Vector3 here = GetTransform().Position();
    const Vector3 eye = player->GetTransform().TransformPoint(player->GetPlayerRayPoint());
    currInterDistance = glm::distance(eye, here);

    if (currInterDistance > circleDistance * distanceFix || !IsInAngle()) return false;
    const Handle<InteractiveObj> target = Target();
    if (!target || !target->CanInteract()) return false;
    // The sight point is in the player's own space.
    if (forwardShow && !player->MonsterRayPointsStand().empty() &&
        glm::dot(GetTransform().Forward(),
                 player->GetTransform().TransformPoint(player->MonsterRayPointsStand().front()) - here) <= 0) {
        return false;
    }
    return RayPlayer(eye);
}

bool LookPoint::RayPlayer(Vector3 eye) const {
    const Vector3 here = GetTransform().Position();
    const Vector3 towards = eye - here;
    if (glm::length(towards) <= 1e-5f) return false;
    const std::optional<RayHit> hit =
        Physics::Raycast({here, glm::normalize(towards)}, kSightReach, LayerTools::LookPointBlockMask);
    return hit && hit->GetObject().Layer() == LayerTools::PlayerLayer;
}

void LookPoint::Show(bool show) {
    if (show == showingUINode) return;
    showingUINode = show;
    EventTool::Send(show ? EventKey::ShowUIInteractNode : EventKey::HideUIInteractNode, Handle<LookPoint>(this));
}

}  // namespace nf
