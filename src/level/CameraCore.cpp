#include "level/CameraCore.h"

#include "engine/render/Camera.h"
#include "framework/AssetMgr.h"
#include "framework/Core.h"
#include "framework/LayerTools.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// The main camera, with the hands' camera as its first child.
constexpr const char* kRigPath = "Prefab/Camera/GameCamera";

}  // namespace

Task CameraCore::Camera_EnterGame() {
    if (!evCamera) {
        const Handle<SceneObject> rig = AssetMgr::LoadObjectSync(kRigPath);
        if (!rig) Fail("the camera rig {} is missing", kRigPath);
        Core::AddDontDestroy(*rig);
        evCamera = rig->GetComponent<Camera>();
        playerCamera = rig->ChildAt(0)->GetComponent<Camera>();
    }
    // The player is made anew for every game.
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    vmEvCamera = player && player->EvCamera() ? player->EvCamera()->GetComponent<VirtualCamera>() : nullptr;
    if (vmEvCamera) {
        restPosition = vmEvCamera->GetTransform().LocalPosition();
        restRotation = vmEvCamera->GetTransform().LocalRotation();
    }
    HidePlayerCamera(false);
    co_await NextFrame();
}

void CameraCore::RunChangeFov(float target, float seconds) {
    worldFov.Kill();
    if (!vmEvCamera) return;
    VirtualCamera* lens = &*vmEvCamera;
    if (seconds <= 0) {
        lens->fieldOfView = target;
        return;
    }
    worldFov = Tween::To(
                   vmEvCamera, [lens] { return lens->fieldOfView; }, [lens](float fov) { lens->fieldOfView = fov; },
                   target, seconds)
                   .Unscaled();
}

void CameraCore::PlayerHandChangeFov(float target, float seconds) {
    handFov.Kill();
    if (!playerCamera) return;
    Camera* lens = &*playerCamera;
    if (seconds <= 0) {
        lens->fieldOfView = target;
        return;
    }
    handFov = Tween::To(
                  playerCamera, [lens] { return lens->fieldOfView; }, [lens](float fov) { lens->fieldOfView = fov; },
                  target, seconds)
                  .Unscaled();
}

void CameraCore::Shake(float seconds, float strength, int vibrato) {
    if (!vmEvCamera) return;
    const Handle<Transform> placement(&vmEvCamera->GetTransform());
    // An earlier shake stops where it is, without putting the camera back: this one does that when it ends.
    Tween::KillTarget(placement);
    // The engine's shake fades towards its end, as the view should.
    Tween::ShakePosition(placement, Vector3(strength), seconds, static_cast<float>(vibrato))
        .OnComplete({this, &CameraCore::EndShake});
}

void CameraCore::EndShake() {
    if (!vmEvCamera) return;
    vmEvCamera->GetTransform().SetLocalPosition(restPosition);
    vmEvCamera->GetTransform().SetLocalRotation(restRotation);
}

void CameraCore::AddRenderLayer(int layer) {
    if (evCamera) evCamera->cullingMask = LayerTools::AddLayer(evCamera->cullingMask, layer);
}

void CameraCore::RemoveRenderLayer(int layer) {
    if (evCamera) evCamera->cullingMask = LayerTools::RemoveLayer(evCamera->cullingMask, layer);
}

void CameraCore::LookEnemy() {
    AddRenderLayer(LayerTools::EnemyLayer);
}

void CameraCore::DontLookEnemy() {
    RemoveRenderLayer(LayerTools::EnemyLayer);
}

void CameraCore::HidePlayerCamera(bool hide) {
    if (playerCamera) playerCamera->SetEnabled(!hide);
    if (evCamera) evCamera->postProcessing = hide;
}

}  // namespace nf
