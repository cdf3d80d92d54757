/*
 * Each frame OnUpdate gathers input into a direction, a yaw and a pitch, turns the body, steps the
 * CharacterMover and then places the camera pivot. HandleInput has to come first, because the
 * other steps use what it stores, and UpdateCamera ends with the headroom test that the next
 * frame's UpdateCrouch relies on. Sprint and Crouch record requests, and the capsule changes
 * height later, inside Move. Move itself only switches between Walking and Falling; the other
 * modes come from SetMovementMode and the timeline methods. Velocity is kept in the mover, so Move
 * reads it, changes it and writes it back.
 */
#include "player/PlayerCharacterCtrl.h"

#include "enemies/EnemyBase.h"
#include "engine/animation/Tween.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/LayerTools.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/TalentCore.h"

namespace nf {
namespace {

// PlayerAttr::GetBoatSpeed gives the same 13 on its own, so the two have to change together.
constexpr float kBoatMaxSpeed = 13;
/// Of the eye, in metres a second, as the player crouches and stands.
constexpr float kEyeSpeed = 6;
/// Metres that the eye keeps below whatever is overhead. Crouched, it is at the top of the capsule, which squeezes
/// under a shutter or a beam with a few centimetres to spare: from so near, the underside would cover the top of the
/// view in a flat wedge. Standing, it is too far below the lowest door frame for this to matter.
constexpr float kEyeHeadroom = 0.3f;
constexpr float kTimelineLevelSeconds = 0.2f;
// The least time between two step noises, and between two bump sounds of the boat.
constexpr double kStepNoiseSeconds = 0.5, kBoatBumpSeconds = 0.7;
constexpr const char* kBoatBumpSound = "Kuaitingzhuangji";

// Ids for LevelCore::MakeNoise, one per gait. An id of 0 means that no noise is made.
struct StepNoise {
    int crouching, walking, sprinting;
};
constexpr StepNoise kStepNoise{10003, 10001, 10002};
/// With the talent that quiets steps; crouching then makes none.
constexpr StepNoise kQuietStepNoise{0, 10014, 10015};

}  // namespace

// Shifts the angle by whole turns until it fits; a max below min is first raised by turns. With a
// range of -89 to 89, 350 becomes -10. An angle that fits nowhere ends up above max, and its
// distance from the middle of the range picks the end: 100 gives 89, while 200 is at least 180
// from the middle and gives -89.
float PlayerCharacterCtrl::ClampAngle(float angle, float min, float max) {
    while (max < min) max += 360;
    while (angle > max) angle -= 360;
    while (angle < min) angle += 360;
    if (angle > max) return angle - (min + max) / 2 < 180 ? max : min;
    return angle;
}

// Only the camera pivot must be given; the other fields fall back on the defaults in the header.
// airFriction is not read here and stays at its default.
void PlayerCharacterCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("maxAcceleration", maxAcceleration);
    fields.Optional("groundFriction", groundFriction);
    fields.Optional("boatFriction", boatFriction);
    fields.Optional("airControl", airControl);
    fields.Optional("gravity", gravity);
    fields.Optional("standingHeight", standingHeight);
    fields.Optional("crouchingHeight", crouchingHeight);
    fields.Optional("cameraDistanceFromHeight", cameraDistanceFromHeight);
    fields.Required("cameraPivotTransform", cameraPivotTransform);
    fields.Optional("lookSensitivity", lookSensitivity);
    fields.Optional("minPitch", minPitch);
    fields.Optional("maxPitch", maxPitch);
    fields.Optional("minBoatPitch", minBoatPitch);
    fields.Optional("maxBoatPitch", maxBoatPitch);
}

// The mover is used without a null check everywhere else, so its absence has to stop things here.
// The PlayerInstance may be missing, and its users test for that.
void PlayerCharacterCtrl::OnCreated() {
    characterMovement = GetComponent<CharacterMover>();
    if (!characterMovement) Fail("the player has no CharacterMover");
    characterMovement->SetPushesBodies(true);
    player = GetObject().GetComponentInParent<PlayerInstance>();
}

void PlayerCharacterCtrl::OnEnabled() {
    characterMovement->collided.Add({this, &PlayerCharacterCtrl::OnCollided});
}

// Removes the same object and method pair that OnEnabled added, so that switching the component
// off and on does not leave a second subscription.
void PlayerCharacterCtrl::OnDisabled() {
    characterMovement->collided.Remove({this, &PlayerCharacterCtrl::OnCollided});
}

void PlayerCharacterCtrl::OnUpdate(float) {
    if (TimeTools::IsPause()) return;
    HandleInput();
    // Input is still read while actions are banned, but the body, the mover and the camera are
    // left as they are.
    if (player && player->IsBanActionStatus()) return;
    Rotate();
    Move(Time::Delta());
    UpdateCamera(Time::Delta());
}

// Walking alone depends on what the player is doing, and the order of the tests decides: crouching
// beats firing, and firing beats sprinting. Falling, Timeline and None give 0.
float PlayerCharacterCtrl::GetMaxSpeed() const {
    switch (movementMode) {
        case MovementMode::Boating: return kBoatMaxSpeed;
        case MovementMode::Walking: break;
        default: return 0;
    }
    const PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    if (isCrouching) return attr.GetCrouchSpeed();
    if (player && player->IsDoing(PlayerAction::Fire)) return attr.GetAimSpeed();
    if (sprintButtonPressed) return attr.GetRunSpeed();
    return attr.GetBaseSpeed();
}

void PlayerCharacterCtrl::SetMovementMode(MovementMode mode) {
    if (mode == movementMode) return;
    movementMode = mode;
    // These two modes start from rest. A change between Walking and Falling keeps the velocity, so
    // the player carries their momentum over an edge.
    if (mode == MovementMode::None || mode == MovementMode::Boating) {
        characterMovement->SetVelocity({});
        characterMovement->ClearForces();
    }
}

void PlayerCharacterCtrl::Sprint() {
    // Nor while crouched under something too low to stand beneath.
    if (sprintButtonPressed || ((crouchButtonPressed || isCrouching) && !canStanding)) return;
    // Only the request is dropped here. The capsule rises in the next Move, and until then
    // GetMaxSpeed still gives the crouching speed.
    crouchButtonPressed = false;
    sprintButtonPressed = true;
    // Taking a pill, a melee attack and a reload carry on through the start of a sprint; other
    // actions are dropped for the idle state.
    if (player && !player->IsDoing(PlayerAction::TakePill) && !player->IsDoing(PlayerAction::MeleeAtk) &&
        !player->IsDoing(PlayerAction::Reload)) {
        player->Player_None(PlayerActionBase::kIdleFadeSeconds);
    }
    CameraCore::Ins().RunChangeFov(PlayerFov::Fast, PlayerFov::kChangeSeconds);
}

void PlayerCharacterCtrl::StopSprinting() {
    // Without this test each Crouch(true) would restart the change to the normal field of view,
    // even if no sprint was on.
    if (!std::exchange(sprintButtonPressed, false)) return;
    const PlayerStatus status = player ? player->CurStatus() : PlayerStatus::None;
    // Aiming has a field of view of its own.
    if (status != PlayerStatus::AimSwitch && status != PlayerStatus::Aim) {
        CameraCore::Ins().RunChangeFov(PlayerFov::Normal, PlayerFov::kChangeSeconds);
    }
}

// Sprint clears the crouch request and this clears the sprint, so the two button flags are never
// set together.
void PlayerCharacterCtrl::Crouch(bool pressed) {
    if (pressed) StopSprinting();
    crouchButtonPressed = pressed;
}

// Skips both the headroom test and the gradual rise of the eye, which is put at its standing
// height at once: 2 - 0.15 = 1.85 with the defaults.
void PlayerCharacterCtrl::ForceStandUp() {
    Crouch(false);
    SetCrouching(false);
    cameraPivotTransform->SetLocalPosition({0, standingHeight - cameraDistanceFromHeight, 0});
}

// Pitch is a lasting angle, unlike yaw, which Rotate uses up. The boat has a narrower range: by
// default 40 + 10 stops at 45 there, but gives 50 on foot.
void PlayerCharacterCtrl::AddPitchInput(float degrees) {
    const bool boating = movementMode == MovementMode::Boating;
    pitchInput = ClampAngle(pitchInput + degrees, boating ? minBoatPitch : minPitch, boating ? maxBoatPitch : maxPitch);
}

bool PlayerCharacterCtrl::CantRotate() const {
    return PlayerCore::Ins().IsPlayerDead() || inTimeline || PlayerCore::Ins().IsInBoat() || TimeTools::IsPause();
}

void PlayerCharacterCtrl::ClearSpeed() {
    characterMovement->SetVelocity({});
    yawInput = pitchInput = 0;
}

void PlayerCharacterCtrl::LookAtForward() {
    ClearSpeed();
    // UpdateCamera leaves the pivot alone when the pitch is 0, so clearing pitchInput would not
    // level the view by itself.
    cameraPivotTransform->SetLocalRotation({});
}

// Height is left out so that the body stays upright. A target straight above, below or at the
// player gives no direction to normalize, and the body then keeps its heading.
void PlayerCharacterCtrl::LookAt(Vector3 position) {
    Vector3 towards = position - GetTransform().Position();
    towards.y = 0;
    if (glm::length(towards) > 1e-5f) GetTransform().SetRotation(LookRotation(glm::normalize(towards)));
}

void PlayerCharacterCtrl::StartTimeline() {
    Tween::LocalRotation(cameraPivotTransform, {}, kTimelineLevelSeconds);
    // SetMovementMode does not clear the velocity for Timeline, and Move would carry the old one
    // on through the cutscene.
    characterMovement->SetVelocity({});
    SetMovementMode(MovementMode::Timeline);
    inTimeline = true;
}

void PlayerCharacterCtrl::EndTimeline() {
    // Move only swaps Walking and Falling with each other and would never leave Timeline, so the
    // right one is chosen here.
    SetMovementMode(characterMovement->IsGrounded() ? MovementMode::Walking : MovementMode::Falling);
    inTimeline = false;
}

void PlayerCharacterCtrl::TimelineMoveForward(Vector3 velocity) {
    characterMovement->SetVelocity(velocity);
    characterMovement->Move(Time::Delta());
}

void PlayerCharacterCtrl::HandleInput() {
    PlayerCore& core = PlayerCore::Ins();
    const SettingCore& settings = SettingCore::Ins();
    Vector2 gyroRate{};
    if (settings.GetGyro() && Input::IsGyroscopeEnabled() && !CantRotate()) {
        const Vector3 rate = Input::RotationRate();
        gyroRate = Vector2(rate.x, rate.y) * settings.GetGyroSenseValue();
    }

    const Vector2 move = core.MoveDir();
    movementDirection = move.y * GetTransform().Forward() + move.x * GetTransform().Right();
    // Forward and right together have a length of about 1.41 and would be faster than either
    // alone. Shorter input is kept, so a half-pushed stick walks at half speed.
    if (glm::length(movementDirection) > 1) movementDirection = glm::normalize(movementDirection);

    const auto assist = player ? player->AimAssist() : nullptr;
    const float rate = assist ? assist->RotateRate() : 1;
    const Vector2 turn = assist ? assist->AimRotateValue() : Vector2{};
    const Vector2 look = core.RotateDir() * lookSensitivity * settings.GetSensitivity() * rate;
    // Adds to the yaw still pending, so turns asked for through AddYawInput since the last Rotate
    // are not lost.
    SetYawInput(yawInput + look.x - gyroRate.y + turn.x);
    AddPitchInput(look.y + gyroRate.x + turn.y);
    // Uses up the look input; otherwise one movement would go on turning the view in later frames.
    core.RotateInput({});
}

void PlayerCharacterCtrl::Rotate() {
    if (yawInput == 0) return;
    GetTransform().SetRotation(GetTransform().Rotation() * AngleAxis(yawInput, kUp));
    yawInput = 0;
}

void PlayerCharacterCtrl::Move(float dt) {
    const float speed = GetMaxSpeed();
    const bool grounded = characterMovement->IsGrounded();
    // Checked before the velocity is worked out, so that a player who has just left the ground
    // gets gravity in this same step.
    if (movementMode == MovementMode::Walking && !grounded) SetMovementMode(MovementMode::Falling);
    if (movementMode == MovementMode::Falling && grounded) SetMovementMode(MovementMode::Walking);

    const Vector3 desired = movementDirection * speed;
    Vector3 velocity = characterMovement->Velocity();
    switch (movementMode) {
        case MovementMode::None: velocity = {}; break;
        case MovementMode::Walking:
            // Closes a share of the gap that depends on the time passed, so two short steps end
            // where one long step would. With a friction of 8, a step of 0.1 seconds closes about
            // 55 percent.
            velocity += (desired - velocity) * std::clamp(1 - std::exp(-groundFriction * dt), 0.0f, 1.0f);
            if (desired != Vector3{}) MakeStepNoise();
            break;
        case MovementMode::Falling: velocity = AirVelocity(desired, dt); break;
        case MovementMode::Boating:
            velocity += (desired - velocity) * std::clamp(1 - std::exp(-boatFriction * dt), 0.0f, 1.0f);
            if (!grounded) velocity += gravity * dt;
            break;
        case MovementMode::Timeline: break;
    }
    characterMovement->SetVelocity(velocity);
    // Comes before the mover's step, which thus already runs with the new capsule height.
    UpdateCrouch();
    characterMovement->Move(dt);
}

Vector3 PlayerCharacterCtrl::AirVelocity(Vector3 desired, float dt) const {
    Vector3 velocity = characterMovement->Velocity();
    if (characterMovement->IsOnGround() && glm::dot(desired, characterMovement->GroundNormal()) < 0) {
        // Too steep to stand on: no pushing into the slope.
        Vector3 wall = characterMovement->GroundNormal();
        // Flattened, the normal points away from the slope along the ground. A normal with no
        // level part gives a zero vector, which leaves the wish unchanged.
        wall.y = 0;
        wall = glm::length(wall) < 1e-5f ? Vector3{} : glm::normalize(wall);
        // Takes out the part that points into the slope and keeps the rest: a wish of (3, 0, 4)
        // against a wall facing (0, 0, -1) becomes (3, 0, 0).
        desired -= wall * glm::dot(desired, wall);
    }
    // Without a wish the level velocity is not braked here, only thinned by the air friction
    // below.
    if (glm::dot(desired, desired) >= 1e-10f) {
        const Vector3 horizontal{velocity.x, 0, velocity.z};
        const Vector3 wanted{desired.x, 0, desired.z};
        const Vector3 change = wanted - horizontal;
        // The most that the level velocity may change in this step: 20 * 0.3 * 0.02 = 0.12 metres
        // a second for a step of 0.02 seconds.
        const float most = maxAcceleration * airControl * dt;
        const Vector3 step = glm::length(change) > most ? glm::normalize(change) * most : change;
        velocity.x += step.x;
        velocity.z += step.z;
    }
    return (velocity + gravity * dt) * (1 - airFriction * dt);
}

void PlayerCharacterCtrl::MakeStepNoise() {
    if (Time::Now() - lastMoveNoise <= kStepNoiseSeconds) return;
    // Noted before the gait is looked at, so a silent crouched step also uses up the half second.
    lastMoveNoise = Time::Now();
    const bool quiet = TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::ReduceMoveNoise);
    const StepNoise& noises = quiet ? kQuietStepNoise : kStepNoise;
    const int noise = isCrouching ? noises.crouching : sprintButtonPressed ? noises.sprinting : noises.walking;
    if (noise != 0) LevelCore::Ins().MakeNoise(noise, GetTransform().Position());
}

// Going down happens at once. Getting up waits for canStanding, and as the request stays in place,
// the player rises by themselves once there is room.
void PlayerCharacterCtrl::UpdateCrouch() {
    if (crouchButtonPressed && !isCrouching) {
        SetCrouching(true);
    } else if (!crouchButtonPressed && isCrouching && canStanding) {
        SetCrouching(false);
    }
}

// The flag and the capsule's height change together here, so speed, eye height and collision agree
// on the posture.
void PlayerCharacterCtrl::SetCrouching(bool crouching) {
    isCrouching = crouching;
    characterMovement->SetHeight(crouching ? crouchingHeight : standingHeight);
}

void PlayerCharacterCtrl::UpdateCamera(float dt) {
    // Negated because pitchInput counts upwards, while a positive turn about the right axis tips
    // the view down.
    if (pitchInput != 0) cameraPivotTransform->SetLocalRotation(AngleAxis(-pitchInput, kRight));
    const Vector3 target = EyePosition();
    const Vector3 eye = cameraPivotTransform->LocalPosition();
    const Vector3 towards = target - eye;
    const float most = kEyeSpeed * dt;
    // Lands exactly on the target when it is within reach, which prevents overshooting and
    // normalizing a zero vector. From 1.85 down to 1.25 takes a tenth of a second.
    cameraPivotTransform->SetLocalPosition(glm::length(towards) <= most ? target
                                                                        : eye + glm::normalize(towards) * most);
    // Tested after the step, at the place the player has reached. Sprint and the next UpdateCrouch
    // read the result.
    canStanding = characterMovement->FitsHeight(standingHeight);
}

Vector3 PlayerCharacterCtrl::EyePosition() const {
    const float wanted = isCrouching ? crouchingHeight : standingHeight - cameraDistanceFromHeight;
    return {0, std::min(wanted, characterMovement->Headroom(wanted + kEyeHeadroom) - kEyeHeadroom), 0};
}

void PlayerCharacterCtrl::OnCollided(const RayHit& hit) {
    if (PlayerCore::Ins().IsInBoat()) {
        // Contact can last over many steps, and without this wait the sound would start again in
        // each of them.
        if (Time::Now() - boatCollideTime <= kBoatBumpSeconds) return;
        boatCollideTime = Time::Now();
        AudioCore::Ins().Play(kBoatBumpSound, GetTransform().Position());
        // In the boat the collision ends here, so driving into an enemy does not wake it through
        // this path.
        return;
    }
    // Walking into an enemy wakes it, however unaware it was. A body that lies in the way has nothing left to wake.
    SceneObject& bumped = hit.GetObject();
    if (bumped.Layer() != LayerTools::EnemyLayer) return;
    const Handle<EnemyBase> enemy = bumped.GetComponent<EnemyBase>();
    if (enemy && !enemy->IsDead()) enemy->TryBother(EnterFightWay::FindValueMax);
}

}  // namespace nf
