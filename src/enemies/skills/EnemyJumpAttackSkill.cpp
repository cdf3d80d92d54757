/*
 * Carries the enemy along an arc fixed when the jump stage begins; a player who moves afterwards
 * is not followed. OnStageEnter works out the two ends and the duration, then hands movement to
 * Fly, which places the enemy until the time is up. Land gives movement back, whether the leap
 * finishes, its stage ends or the skill is broken off.
 */
#include "enemies/skills/EnemyJumpAttackSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "player/PlayerCore.h"

namespace nf {

void EnemyJumpAttackSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("distanceOffset", distanceOffset);
    fields.Optional("minRadius", minRadius);
    fields.Optional("maxRadius", maxRadius);
    fields.Required("jumpStageName", jumpStageName);
    fields.Optional("yMoveCurve", yMoveCurve);
}

void EnemyJumpAttackSkill::Validate() {
    EnemyAttackSkill::Validate();
    // OnStageEnter clamps between these two, and std::clamp is undefined when the lower bound
    // exceeds the upper.
    if (minRadius > maxRadius) Fail("minRadius: {} lies beyond maxRadius {}", minRadius, maxRadius);
    if (std::ranges::none_of(Stages(),
                             [this](const EnemySkillStage& stage) { return stage.playAnimState == jumpStageName; })) {
        Fail("jumpStageName: no stage plays {}", jumpStageName);
    }
}

void EnemyJumpAttackSkill::OnStageEnter(const EnemySkillStage& stage) {
    if (stage.playAnimState != jumpStageName) return;
    const Vector3 from = owner->GetTransform().Position();
    const Vector3 toPlayer = PlayerCore::Ins().GetPlayerPos() - from;
    const float distance = glm::length(toPlayer);
    // With offset 1 and radii 2 and 8, a player 5 m away gives a leap of 4, one at 12 m gives 8,
    // and one at 2 m gives 2, which ends level with them.
    const float length = std::clamp(distance - distanceOffset, minRadius, maxRadius);
    const Vector3 direction = distance <= 1e-5f ? Vector3() : toPlayer / distance;
    start = from;
    target = from + direction * length;
    elapsed = 0;
    // Timed by its animation; one without any still lands, in a moment.
    totalTime = std::max(GetCurStateLengthWithSpeed(), 1e-3f);
    flying = true;
    owner->MoveModule->SetCustomMoveAction(EnemyMoveModule::CustomMove(this, &EnemyJumpAttackSkill::Fly));
    owner->MoveModule->ConstrainToGround(false);
}

void EnemyJumpAttackSkill::Fly(CharacterMover& mover, float dt) {
    // The arc: straight on towards the target, with the curve's height above the line.
    elapsed += dt;
    const float t = elapsed / totalTime;
    const Vector3 flatStart(start.x, 0, start.z), flatTarget(target.x, 0, target.z);
    const Vector3 flat = glm::mix(flatStart, flatTarget, Clamp01(t));
    // Halfway from height 0 to a target at 2, a curve value of 3 gives 3 + 1 + 0 = 4.
    const float y = yMoveCurve.Evaluate(t) + Clamp01(t) * (target.y - start.y) + start.y;
    mover.SetVelocity({});
    mover.GetTransform().SetPosition({flat.x, y, flat.z});
    if (t >= 1) Land();
}

void EnemyJumpAttackSkill::Land() {
    // Several paths lead here for one leap. Only the first may act, or a later call would clear a
    // custom move that something else has set since.
    if (!flying) return;
    flying = false;
    if (!owner) return;
    owner->MoveModule->SetCustomMoveAction({});
    owner->MoveModule->ConstrainToGround(true);
}

void EnemyJumpAttackSkill::OnStageEnd(const EnemySkillStage& stage) {
    if (stage.playAnimState == jumpStageName) Land();
}

void EnemyJumpAttackSkill::OnBreak() {
    Land();
    EnemyAttackSkill::OnBreak();
}

void EnemyJumpAttackSkill::OnExitFight() {
    // Reported as a broken release, which leaves a second penalty.
    if (owner && owner->SkillModule) owner->SkillModule->BreakEnd();
}

}  // namespace nf
