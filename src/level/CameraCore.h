// The cameras of a running game: the main one, the one that draws the hands over it, and the player's virtual camera,
// which the main one follows unless a cutscene's outranks it.
#pragma once

#include "engine/animation/Tween.h"
#include "framework/CoreComponent.h"

namespace nf {

class Camera;
class VirtualCamera;

class CameraCore : public CoreComponent<CameraCore> {
public:
    /// Makes the rig, which outlasts scene loads. The player must be there.
    Task Camera_EnterGame();

    // Empty until the game has been entered.
    Handle<Camera> EvCamera() const { return evCamera; }
    Handle<Camera> PlayerCamera() const { return playerCamera; }
    Handle<VirtualCamera> VMEvCamera() const { return vmEvCamera; }

    // To that many degrees, in real seconds. Each replaces only its own running change.
    void RunChangeFov(float target, float seconds);
    void PlayerHandChangeFov(float target, float seconds);
    /// In game seconds.
    void Shake(float seconds, float strength, int vibrato);

    void AddRenderLayer(int layer);
    void RemoveRenderLayer(int layer);
    void LookEnemy();
    void DontLookEnemy();
    /// The picture is post-processed only while the hands are hidden.
    void HidePlayerCamera(bool hide);

private:
    /// Back to the pose that the player's template gives the virtual camera.
    void EndShake();

    Handle<Camera> evCamera, playerCamera;
    Handle<VirtualCamera> vmEvCamera;
    Tween worldFov, handFov;
    Vector3 restPosition;
    Quaternion restRotation{1, 0, 0, 0};
};

}  // namespace nf
