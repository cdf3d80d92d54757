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
/// Metres that a sliding point stands off its face, towards the eye: clear of the thing's own thin panels, such as a
/// door's leaves, whichever side the player stands on.
constexpr float kFaceGap = 0.06f;

}  // namespace

void LookPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("distanceFix", distanceFix);
    fields.Optional("forwardShow", forwardShow);
    fields.Optional("span", span);
}

void LookPoint::Validate() {
    if (!Target()) Fail("it needs something usable above it");
}

void LookPoint::OnCreated() {
    home = GetTransform().LocalPosition();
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
    // Also off the screen: the rest of the face may be in sight while the point is not.
    Slide();
    if (!inCamera) return;
    Show(IsWanted());
}

bool LookPoint::IsWanted() {
    // Only read here, in the frame: the pointer is not kept.
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (!player) return false;
    const Vector3 here = GetTransform().Position();
    const Vector3 eye = player->GetTransform().TransformPoint(player->GetPlayerRayPoint());
    currInterDistance = DistanceFrom(eye);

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

float LookPoint::DistanceFrom(Vector3 eye) const {
    if (span == Vector2()) return glm::distance(eye, GetTransform().Position());
    // How far the player is from the face, not from where the view meets it: looked at aslant from a stride away,
    // a door would otherwise show its ring at the middle of the view and offer no button.
    // The face stands off towards the eye, as where the point slides to does.
    const Transform& transform = GetTransform();
    const Vector3 normal = transform.Forward(), placed = PlacedPosition();
    const Vector3 middle = placed + normal * (glm::dot(eye - placed, normal) > 0 ? kFaceGap : -kFaceGap);
    const Vector3 offset = eye - middle;
    const float x = std::clamp(glm::dot(offset, transform.Right()), -span.x / 2, span.x / 2);
    const float y = std::clamp(glm::dot(offset, transform.Up()), -span.y / 2, span.y / 2);
    return glm::distance(eye, middle + transform.Right() * x + transform.Up() * y);
}

Vector3 LookPoint::PlacedPosition() const {
    const Transform* parent = GetTransform().ParentTransform();
    return parent ? parent->TransformPoint(home) : home;
}

void LookPoint::Slide() {
    if (span == Vector2()) return;
    Transform& transform = GetTransform();
    Vector3 place = PlacedPosition();
    if (const Handle<VirtualCamera> camera = CameraCore::Ins().VMEvCamera()) {
        const Vector3 from = camera->GetTransform().Position(), view = camera->GetTransform().Forward();
        const Vector3 normal = transform.Forward();
        // The face is taken to stand off on the eye's side, so the point lies on the line of the view: looking at
        // the point keeps it where it is.
        place += normal * (glm::dot(place - from, normal) > 0 ? -kFaceGap : kFaceGap);
        const float across = glm::dot(view, normal);
        // Where the view meets the face's plane; a view along it or away from it leaves the point in the middle.
        const float along = std::abs(across) > 1e-4f ? glm::dot(place - from, normal) / across : -1;
        if (along > 0) {
            const Vector3 offset = from + view * along - place;
            const float x = std::clamp(glm::dot(offset, transform.Right()), -span.x / 2, span.x / 2);
            const float y = std::clamp(glm::dot(offset, transform.Up()), -span.y / 2, span.y / 2);
            place += transform.Right() * x + transform.Up() * y;
        }
    }
    if (place != transform.Position()) transform.SetPosition(place);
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
