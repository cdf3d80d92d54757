/*
 * Steers a charge by means of a stage condition. Entering a Custom stage registers IsRushOver(),
 * which is then called once a frame and both decides whether the charge has ended and moves the
 * enemy a step further along the path.
 */
#include "enemies/skills/EnemyRushAttackSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Game seconds after a path step within which a failed one ends the rush.
constexpr double kPathGrace = 0.5;

}  // namespace

void EnemyRushAttackSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("stopRushDistance", stopRushDistance);
    fields.Optional("maxRushTime", maxRushTime);
}

void EnemyRushAttackSkill::Validate() {
    EnemyAttackSkill::Validate();
    // Without such a stage IsRushOver() is not registered, and the enemy would not charge at all.
    if (std::ranges::none_of(
            Stages(), [](const EnemySkillStage& stage) { return stage.stageType == EnemySkillStageType::Custom; })) {
        Fail("skillStages: a rush needs a Custom stage, in which it charges");
    }
}

bool EnemyRushAttackSkill::IsInRange(float distance, float angleSign, PathStatus path) const {
    return EnemyAttackSkill::IsInRange(distance, angleSign, path) && path == PathStatus::Complete;
}

void EnemyRushAttackSkill::OnStageEnter(const EnemySkillStage& stage) {
    if (stage.stageType != EnemySkillStageType::Custom) return;
    owner->CurFatigue += fatigueAdd;
    curRushTime = 0;
    // The condition has to be set here, because EnterStage() has just dropped the one before.
    EndStageWhen(Delegate<bool()>(this, &EnemyRushAttackSkill::IsRushOver));
}

bool EnemyRushAttackSkill::IsRushOver() {
    EnemyMoveModule& move = *owner->MoveModule;
    // With a limit of 2 and frames of 0.5 seconds, the fourth call reaches 2 and goes on; the
    // fifth ends the charge.
    if (maxRushTime > 0) {
        curRushTime += Time::Delta();
        if (curRushTime > maxRushTime) {
            move.StopMove();
            return true;
        }
    }
    if (owner->EyeModule->GetPlayerDistance() <= stopRushDistance) {
        move.StopMove();
        return true;
    }
    if (move.MoveNav(PlayerCore::Ins().GetPlayerPos(), EnemyMoveStyle::NotAnim)) {
        lastPathTime = Time::Now();
        return false;
    }
    return Time::Now() - lastPathTime <= kPathGrace;
}

void EnemyRushAttackSkill::ClearSkill() {
    EnemyAttackSkill::ClearSkill();
    // A charge broken off midway gets no further call of IsRushOver() that could stop it.
    if (owner) owner->MoveModule->StopMove();
}

}  // namespace nf
