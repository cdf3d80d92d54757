/*
 * Switches the hands camera on and off, and eases the main camera's field of view in real time.
 */
#include "level/CameraCore.h"

#include "engine/render/Camera.h"

namespace nf {

void CameraCore::HidePlayerCamera(bool hide) {
    if (Camera* hands = playerCamera.Get()) hands->SetEnabled(!hide);
}

void CameraCore::RunChangeFov(float target, float seconds) {
    // The old tween is killed first, so two never write the same value.
    worldFov.Kill();
    if (!evCamera) return;
    worldFov = Tween::To(
                   evCamera, [camera = evCamera] { return camera->fieldOfView; },
                   [camera = evCamera](float fov) { camera->fieldOfView = fov; }, target, seconds)
                   .Unscaled();
}

}  // namespace nf
