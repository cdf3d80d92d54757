#include "enemies/skills/EnemyMoveSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Game seconds for which a turn may take before the move sets off anyway.
constexpr float kTurnLimit = 3;
/// Game seconds since the last good path step within which a failed one is forgiven.
constexpr double kPathGrace = 0.5;
/// Game seconds for which a path to the player is kept while the player stays near its end, and the metres that they
/// may move from it meanwhile. Finding a path every frame would cost a crowd of enemies dearly.
constexpr double kPathLife = 0.2;
constexpr float kPathDrift = 0.5f;

}  // namespace

void EnemyMoveSkill::Describe(Fields& fields) {
    EnemySkillBase::Describe(fields);
    fields.Optional("stopDistance", stopDistance);
    fields.Required("maxReleaseTime", maxReleaseTime);
    fields.Optional("moveStyle", moveStyle);
    fields.Optional("banEnterRotate", banEnterRotate);
    fields.Optional("rotateIdleAnim", rotateIdleAnim);
}

void EnemyMoveSkill::Validate() {
    // Stages are not needed: the move plays the move module's locomotion.
    if (maxReleaseTime <= 0) Fail("maxReleaseTime: a move needs a time limit");
}

bool EnemyMoveSkill::IsInRange(float distance, float angleSign, PathStatus path) const {
    return EnemySkillBase::IsInRange(distance, angleSign, path) && path == PathStatus::Complete;
}

void EnemyMoveSkill::UpdateWeight(float totalPerfectDistance, float) {
    CurWeight = 0.8f * (1 - CurPerfectDistanceNeed / totalPerfectDistance) * LoweredWeight();
}

void EnemyMoveSkill::OnUpdate(float dt) {
    EnemySkillBase::OnUpdate(dt);
    releaseTime += dt;
}

std::optional<Vector3> EnemyMoveSkill::StartDirection() const {
    const EnemyMoveModule& move = *owner->MoveModule;
    const Vector3 here = owner->GetTransform().Position();
    const Vector3 first = Flat(move.GetFirstPathPoint() - here);
    if (glm::length(first) >= 0.1f) return first;
    if (!owner->IsFighting()) return std::nullopt;
    return Flat(move.GetSecondPathPoint() - here);
}

Task EnemyMoveSkill::Approach() {
    releaseTime = 0;
    EnemyMoveModule& move = *owner->MoveModule;
    const PathStatus path = move.CalculatePath(PlayerCore::Ins().GetPlayerPos());
    if (path != PathStatus::Invalid && !banEnterRotate) {
        if (const std::optional<Vector3> direction = StartDirection()) {
            float turned = 0;
            while (true) {
                if (rotateIdleAnim) {
                    owner->AnimModule->Play("BattleIdle", EnemyAnimModule::kQuickFade);
                } else {
                    turned += Time::Delta();
                }
                move.SetRotateDir(*direction);
                move.UpdateRotateOver();
                if (move.RotateOver() || turned > kTurnLimit) break;
                co_await NextFrame();
            }
            move.SetRotateDir({});
        }
    }
    lastPathTime = Time::Now();
    pathFoundTime = -kPathLife;
    while (Advance()) co_await NextFrame();
    co_await NextFrame();
    move.StopMove();
    owner->SkillModule->ReleaseEnd();
}

bool EnemyMoveSkill::Advance() {
    EnemyMoveModule& move = *owner->MoveModule;
    if (releaseTime >= maxReleaseTime) return false;
    // Measured along the path that it follows, which goes round whatever wall stands between them.
    const float reach =
        move.IsNavMoving() ? move.PlayerReach(PathStatus::Complete) : owner->EyeModule->GetPlayerDistance();
    if (reach <= stopDistance) return false;
    const Vector3 target = PlayerCore::Ins().GetPlayerPos();
    const bool pathHolds = Time::Now() - pathFoundTime < kPathLife && glm::distance(target, pathTarget) < kPathDrift;
    if (pathHolds && move.IsNavMoving()) return true;
    if (move.MoveNav(target, moveStyle)) {
        lastPathTime = pathFoundTime = Time::Now();
        pathTarget = target;
        return true;
    }
    if (Time::Now() - lastPathTime > kPathGrace) return false;
    lastPathTime = Time::Now();
    return true;
}

void EnemyMoveSkill::ClearSkill() {
    EnemySkillBase::ClearSkill();
    if (owner) owner->MoveModule->StopMove();
}

}  // namespace nf
