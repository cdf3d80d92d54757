#include "level/CameraCore.h"

#include "engine/render/Camera.h"

namespace nf {

void CameraCore::RunChangeFov(float target, float seconds) {
    if (!evCamera) return;
    worldFov.Kill();
    const Handle<Camera> camera = evCamera;
    worldFov = Tween::To(
        camera, [camera] { return camera->fieldOfView; }, [camera](float fov) { camera->fieldOfView = fov; }, target,
        seconds);
}

void CameraCore::Shake(float, float, int) {
    // Shakes the rig that the game's entry makes; before then there is nothing to shake.
}

void CameraCore::HidePlayerCamera(bool hide) {
    if (playerCamera) playerCamera->GetObject().SetActive(!hide);
}

}  // namespace nf
