#include "enemies/modules/EnemyMoveModule.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemySkillBase.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "framework/PathAgentPhysics.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

constexpr float kMaxSpeed = 5;          ///< m/s of a custom direction when the animation stays in place.
constexpr float kMaxAcceleration = 20;  ///< m/s²; three tenths of it steer in the air.
/// Metres between the two capsules within which a fighting enemy strides no nearer to the player.
constexpr float kPlayerGap = 0.1f;

}  // namespace

void EnemyMoveModule::OnInit() {
    navAgent = Owner->GetComponent<PathAgentPhysics>();
    characterMovement = Owner->GetComponent<CharacterMover>();
    if (!navAgent || !characterMovement) Fail("{} needs a path agent and a character mover", Owner->Label());
    characterMovement->SetPushesBodies(true);
}

void EnemyMoveModule::Reset() {
    StopMove();
    rotateDirTarget = {};
    rotateOver = false;
    customMoveDir = {};
    customMove = {};
    characterMovement->SetVelocity({});
    characterMovement->ClearForces();
    characterMovement->ConstrainToGround(true);
}

void EnemyMoveModule::SetRotation(Vector3 dir) {
    rotateDirTarget = dir;
    if (glm::dot(dir, dir) < 1e-10f) return;
    Owner->GetTransform().SetRotation(LookRotation(dir));
}

void EnemyMoveModule::ForceStopRotate() {
    rotateDirTarget = Owner->GetTransform().Forward();
}

void EnemyMoveModule::UpdateRotateOver() {
    if (glm::dot(rotateDirTarget, rotateDirTarget) < 1e-10f) return;
    const float angle = Angle(LookRotation(rotateDirTarget), Owner->GetTransform().Rotation());
    rotateOver = std::abs(angle) < RotateError();
}

void EnemyMoveModule::OnUpdate(float dt) {
    if (Pause) return;
    if (!rotateOver && glm::dot(rotateDirTarget, rotateDirTarget) >= 1e-10f) {
        Transform& body = Owner->GetTransform();
        const float factor = Owner->RotateSpeed() * glm::pi<float>() / 180 * dt;
        body.SetRotation(Slerp(body.Rotation(), LookRotation(rotateDirTarget), factor));
    }
    UpdateRotateOver();
    if (navAgent->IsMoving()) {
        const Vector3 way = navAgent->GetMoveDir();
        rotateDirTarget = moveStyle == EnemyMoveStyle::BackWalk ? -way : way;
    }
    Move(dt);
}

void EnemyMoveModule::PlayLocomotion() const {
    EnemyAnimModule& anim = *Owner->AnimModule;
    switch (Owner->EnemyStateEnum()) {
        case EnemyState::Fight:
            if (moveStyle == EnemyMoveStyle::Walk) anim.Play("BattleWalk", EnemyAnimModule::kSlowFade);
            if (moveStyle == EnemyMoveStyle::BackWalk) anim.Play("BattleWalkB", EnemyAnimModule::kSlowFade);
            if (moveStyle == EnemyMoveStyle::Run) anim.Play("Run", EnemyAnimModule::kSlowFade);
            break;
        case EnemyState::Idle:
            if (Owner->IdleState->SpecialStatus() == EnemySpecialStatus::BackToBorn) {
                anim.Play("Run", EnemyAnimModule::kQuickFade);
            } else {
                anim.Play("Walk", EnemyAnimModule::kSlowFade);
            }
            break;
        case EnemyState::Dead: break;
    }
}

void EnemyMoveModule::Move(float dt) {
    Vector3 desired = Owner->AnimModule->RootVelocity();
    if (navAgent->IsMoving()) {
        if (moveStyle != EnemyMoveStyle::NotAnim) PlayLocomotion();
        desired = AlongPath(desired);
    } else if (glm::dot(desired, desired) == 0) {
        desired = customMoveDir * kMaxSpeed;
    }
    CharacterMover& mover = *characterMovement;
    if (customMove) {
        customMove(mover, dt);
    } else if (mover.IsGrounded()) {
        mover.SetVelocity(ShortOfPlayer(desired));
    } else {
        mover.SetVelocity(AirVelocity(desired, dt));
    }
    mover.Move(dt);
}

Vector3 EnemyMoveModule::AlongPath(Vector3 rootVelocity) const {
    // The body turns towards the path by degrees and stops turning within RotateError of it, so the stride goes the
    // path's way rather than the body's: else it cuts into the wall at each corner, and stays there.
    const Vector3 way = navAgent->GetMoveDir();
    const float speed = glm::length(Flat(rootVelocity));
    if (glm::dot(way, way) == 0 || speed == 0) return rootVelocity;
    return way * speed + Vector3(0, rootVelocity.y, 0);
}

Vector3 EnemyMoveModule::ShortOfPlayer(Vector3 velocity) const {
    // A blow's stride carries the body forward, and blows follow one another from close by. Pressed against the
    // player's capsule, the mover would slide it round him until it struck from his side, out of his sight. And from
    // much nearer than its reach, the body bends over the blow below the bottom of his view. So a blow strides no
    // nearer than the distance it is best struck from, nor any stride nearer than the capsule's edge; a stride that
    // takes it sideways or away is kept.
    const Handle<PlayerCharacterCtrl> player = PlayerCore::Ins().PlayerCtrl();
    if (!player || !Owner->IsFighting()) return velocity;
    const Vector3 towards = Flat(player->GetTransform().Position() - Owner->GetTransform().Position());
    const float touching = characterMovement->Radius() + player->CharacterMovement().Radius();
    const float nearest = std::max(touching + kPlayerGap, StrikingDistance());
    if (glm::length(towards) > nearest || glm::dot(Flat(velocity), towards) <= 0) return velocity;
    return {0, velocity.y, 0};
}

float EnemyMoveModule::StrikingDistance() const {
    if (!Owner->SkillModule) return 0;
    const Handle<EnemySkillBase> skill = Owner->SkillModule->CurReleaseSkill();
    if (!skill || skill->SkillType() != EnemySkillType::MeleeAttack) return 0;
    return skill->PerfectDistance();
}

Vector3 EnemyMoveModule::AirVelocity(Vector3 desired, float dt) const {
    const CharacterMover& mover = *characterMovement;
    Vector3 velocity = mover.Velocity();
    if (mover.IsOnGround() && glm::dot(desired, mover.GroundNormal()) < 0) {
        const Vector3 wall = Flat(mover.GroundNormal());
        if (glm::length(wall) >= 1e-5f) {
            const Vector3 normal = glm::normalize(wall);
            desired -= normal * glm::dot(desired, normal);
        }
    }
    if (glm::dot(desired, desired) > 0) {
        const Vector3 flat = Flat(velocity);
        const Vector3 towards = Flat(desired) - flat;
        const float step = kMaxAcceleration * 0.3f * dt;
        const Vector3 moved = glm::length(towards) <= step ? Flat(desired) : flat + glm::normalize(towards) * step;
        velocity = moved + Vector3(0, velocity.y, 0);
    }
    velocity += Physics::kGravity * dt;
    return velocity * (1 - 0.1f * dt);
}

bool EnemyMoveModule::MoveNav(Vector3 pos, EnemyMoveStyle style, Action<> callback) {
    moveStyle = style;
    return navAgent->MoveTo(pos, std::move(callback));
}

float EnemyMoveModule::PlayerReach(PathStatus path) const {
    const float straight = Owner->EyeModule->GetPlayerDistance();
    if (path != PathStatus::Complete) return straight;
    return std::max(straight, navAgent->RemainingLength());
}

bool EnemyMoveModule::IsNavMoving() const {
    return navAgent && navAgent->IsMoving();
}

void EnemyMoveModule::StopMove() {
    if (navAgent) navAgent->StopMove();
}

void EnemyMoveModule::MoveToImmediate(Vector3 position) {
    Owner->GetTransform().SetPosition(position);
}

PathStatus EnemyMoveModule::CalculatePath(Vector3 targetPos) {
    return navAgent->CalculatePath(targetPos);
}

Vector3 EnemyMoveModule::GetFirstPathPoint() const {
    return navAgent->GetFirst();
}

Vector3 EnemyMoveModule::GetSecondPathPoint() const {
    return navAgent->GetSecond();
}

void EnemyMoveModule::AddForce(Vector3 force, ForceMode mode) {
    characterMovement->AddForce(force, mode);
}

void EnemyMoveModule::ConstrainToGround(bool enable) {
    characterMovement->ConstrainToGround(enable);
}

void EnemyMoveModule::BanMove(bool ban) {
    if (ban) {
        customMove = CustomMove::Unowned([](CharacterMover& mover, float) { mover.SetVelocity({}); });
    } else {
        customMove = {};
    }
    ConstrainToGround(!ban);
}

void EnemyMoveModule::DropToGround() {
    characterMovement->SetVelocity(Physics::kGravity);
    characterMovement->Move(Time::kFixedDelta);
}

}  // namespace nf
