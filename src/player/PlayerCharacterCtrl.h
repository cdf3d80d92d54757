// Turns PlayerCore's move and look input, the gyroscope and the aim assist into first-person movement: walking,
// sprinting, crouching, falling and driving the boat. Yaw turns the body; pitch tilts the camera's pivot.
#pragma once

#include "engine/physics/CharacterMover.h"

namespace nf {

class PlayerInstance;

enum class MovementMode { None, Walking, Falling, Timeline = 6, Boating };

/// The fields of view of the player's cameras, in degrees.
namespace PlayerFov {
inline constexpr float Normal = 45;
inline constexpr float Aiming = 35;
inline constexpr float Fast = 60;
inline constexpr float kChangeSeconds = 0.2f;
}  // namespace PlayerFov

class PlayerCharacterCtrl : public Component {
public:
    /// Wraps the angle into the range if it can, and gives the nearer end otherwise.
    static float ClampAngle(float angle, float min, float max);

    void Describe(Fields& fields) override;

    /// For its velocity, and for knock-backs.
    CharacterMover& CharacterMovement() const { return *characterMovement; }
    float Speed() const { return glm::length(characterMovement->Velocity()); }
    float GetMaxSpeed() const;

    MovementMode GetMovementMode() const { return movementMode; }
    void SetMovementMode(MovementMode mode);
    bool IsWalking() const { return movementMode == MovementMode::Walking; }
    bool IsFalling() const { return movementMode == MovementMode::Falling; }

    /// Stands up, and breaks off aiming or guarding. Does nothing under a low ceiling.
    void Sprint();
    void StopSprinting();
    bool IsSprinting() const { return sprintButtonPressed; }

    /// The capsule follows with the next step; standing up waits for headroom.
    void Crouch(bool pressed);
    void ForceStandUp();
    bool IsCrouching() const { return isCrouching; }
    bool CanStanding() const { return canStanding; }

    /// Degrees to the right that the body turns in the next step.
    void AddYawInput(float degrees) { SetYawInput(yawInput + degrees); }
    void SetYawInput(float degrees) { yawInput = Repeat(degrees, 360); }
    /// Degrees above the horizon.
    float PitchInput() const { return pitchInput; }
    void SetPitchInput(float degrees) { pitchInput = ClampAngle(degrees, minPitch, maxPitch); }
    void AddPitchInput(float degrees);
    float MinPitch() const { return minPitch; }
    float MaxPitch() const { return maxPitch; }
    const Handle<Transform>& CameraPivotTransform() const { return cameraPivotTransform; }
    /// Whether the gyroscope and the aim assist have to leave the view alone.
    bool CantRotate() const;

    /// Stops moving and turning.
    void ClearSpeed();
    /// The same, and levels the view.
    void LookAtForward();
    /// Turns the body only.
    void LookAt(Vector3 position);

    // While a cutscene has the player.
    void StartTimeline();
    void EndTimeline();
    void TimelineMoveForward(Vector3 velocity);
    bool IsInTimeline() const { return inTimeline; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float dt) override;
    void OnCollided(const RayHit& hit);

    void HandleInput();
    void Rotate();
    void Move(float dt);
    Vector3 AirVelocity(Vector3 desired, float dt) const;
    void MakeStepNoise();
    void UpdateCrouch();
    void SetCrouching(bool crouching);
    void UpdateCamera(float dt);
    Vector3 EyePosition() const;

    float maxAcceleration = 20;
    float airControl = 0.3f;  ///< The share of it that is left in the air.
    /// How fast the velocity follows the input, per second.
    float groundFriction = 8, boatFriction = 50;
    float airFriction = 0.1f;
    Vector3 gravity{0, -9.81f, 0};
    float standingHeight = 2, crouchingHeight = 1.25f;
    float cameraDistanceFromHeight = 0.15f;  ///< Of the eyes below the top of the head, when standing.
    Handle<Transform> cameraPivotTransform;
    float lookSensitivity = 1;
    float minPitch = -89, maxPitch = 89;
    float minBoatPitch = -45, maxBoatPitch = 45;

    Handle<PlayerInstance> player;
    Handle<CharacterMover> characterMovement;
    MovementMode movementMode = MovementMode::Walking;
    Vector3 movementDirection;  ///< No longer than 1.
    float yawInput = 0, pitchInput = 0;
    bool sprintButtonPressed = false, crouchButtonPressed = false;
    bool isCrouching = false, canStanding = false;
    bool inTimeline = false;
    double lastMoveNoise = 0, boatCollideTime = 0;
};

}  // namespace nf
