/*
 * Converts points between world, viewport and screen, and lets a rig move its camera to the
 * virtual camera of highest priority. The conversions share ViewSize(), and the screen ones scale
 * by PixelSize(). Components list themselves in RenderScene while enabled, which is where Main()
 * and Live() search. Follow() carries the start and remaining time of a blend from one call to the
 * next.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/Screen.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

/// The size of the view one metre ahead.
Vector2 ViewSize(const Camera& camera) {
    // The angle is the vertical one. At 90 degrees and an aspect of 2, the tangent is 1 and the
    // size is (4, 2).
    return Vector2(camera.Aspect(), 1) * 2.0f * std::tan(camera.fieldOfView * kDegToRad / 2);
}

}  // namespace

Handle<Camera> Camera::Main() {
    for (const auto& camera : RenderScene::Get().cameras) {
        if (camera->GetObject().Tag() == kMainTag) return camera;
    }
    return nullptr;
}

void Camera::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("nearClip", nearClip);
    fields.Optional("farClip", farClip);
    fields.Optional("cullingMask", cullingMask);
    fields.Optional("order", order);
    fields.Optional("clear", clear);
    fields.Optional("background", background);
    fields.Optional("postProcessing", postProcessing);
    fields.Optional("target", target);
}

void Camera::Validate() {
    // At 180 degrees the half angle reaches 90, where the tangent has no finite value.
    if (fieldOfView <= 0 || fieldOfView >= 180) Fail("fieldOfView: must lie between 0 and 180");
    if (nearClip <= 0 || farClip <= nearClip) Fail("nearClip: must lie between 0 and farClip");
}

Vector2 Camera::PixelSize() const {
    return target ? target->Size() : Screen::Size();
}

Matrix Camera::WorldToClip() const {
    const Transform& eye = GetTransform();
    // The conjugate rotation after the negated position is the inverse of the eye's placement; its
    // scale plays no part. Clip space is left-handed, with depth from -1 to 1.
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, Aspect(), nearClip, farClip) *
           glm::translate(glm::mat4_cast(glm::conjugate(eye.Rotation())), -eye.Position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = GetTransform().InverseTransformDirection(world - GetTransform().Position());
    // A point level with the eye has no projection, and the division below would fail.
    if (local.z == 0) return {};
    // With a view size of (2, 2), the local point (1, 0, 2) becomes (0.75, 0.5, 2). Behind the
    // eye, z is negative and x and y come out mirrored.
    return {Vector2(local) / (ViewSize(*this) * local.z) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes the line above in WorldToViewportPoint(): (0.75, 0.5, 2) gives (0.5, 0, 1) * 2 = (1,
    // 0, 2).
    const Vector3 local = Vector3((Vector2(viewport) - 0.5f) * ViewSize(*this), 1) * viewport.z;
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 local((screen / PixelSize() - 0.5f) * ViewSize(*this), 1);
    // The ray starts at the depth of the near plane, not at the eye.
    return {ScreenToWorldPoint({screen, nearClip}), GetTransform().TransformDirection(Normalized(local))};
}

void Camera::OnEnabled() {
    RenderScene::Get().cameras.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase(RenderScene::Get().cameras, this);
}

Handle<VirtualCamera> VirtualCamera::Live() {
    Handle<VirtualCamera> live;
    for (const auto& candidate : RenderScene::Get().virtualCameras) {
        // On equal priority the later entry wins, which is the one enabled last.
        if (!live || candidate->priority >= live->priority) live = candidate;
    }
    return live;
}

void VirtualCamera::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("priority", priority);
    fields.Optional("blendSeconds", blendSeconds);
}

void VirtualCamera::OnEnabled() {
    RenderScene::Get().virtualCameras.emplace_back(this);
}

void VirtualCamera::OnDisabled() {
    std::erase(RenderScene::Get().virtualCameras, this);
}

void CameraRig::Validate() {
    // Follow() dereferences the camera without a check.
    if (!GetComponent<Camera>()) Fail("its object has no Camera");
}

void CameraRig::Follow(float seconds) {
    const Handle<VirtualCamera> live = VirtualCamera::Live();
    if (!live) return;
    Camera& camera = *GetComponent<Camera>();
    Transform& eye = GetTransform();
    if (live != followed) {
        // A blend starts from where the eye is now, so a switch in the middle of another blend
        // does not jump. The very first virtual camera is taken at once.
        blendStart = {eye.Position(), eye.Rotation(), camera.fieldOfView};
        blendLeft = followed.IsSet() ? live->blendSeconds : 0;
        followed = live;
    }
    // Read anew in each call, so a blend also keeps up with a virtual camera that moves.
    Shot shot{live->GetTransform().Position(), live->GetTransform().Rotation(), live->fieldOfView};
    blendLeft -= seconds;
    if (blendLeft > 0) {
        // With 0.5 left of 2 seconds, the share done is 0.75, which smoothstep eases to about
        // 0.84.
        const float t = glm::smoothstep(0.0f, 1.0f, InverseLerp(live->blendSeconds, 0, blendLeft));
        shot = {Lerp(blendStart.position, shot.position, t), Slerp(blendStart.rotation, shot.rotation, t),
                Lerp(blendStart.fieldOfView, shot.fieldOfView, t)};
    }
    eye.SetPosition(shot.position);
    eye.SetRotation(shot.rotation);
    camera.fieldOfView = shot.fieldOfView;
}

void CameraRig::OnEnabled() {
    RenderScene::Get().rigs.emplace_back(this);
}

void CameraRig::OnDisabled() {
    std::erase(RenderScene::Get().rigs, this);
}

}  // namespace nf
