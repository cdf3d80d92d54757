/*
 * Adds bearing and lost limbs to what the base skill says about range and weight. IsInRange
 * accepts a bearing close enough to perfectAngle, UpdateWeight zeroes the weight once the limb the
 * skill depends on is gone, and the melee kind also records how far the bearing is from its best.
 * The last skill here pushes the player away after a landed blow.
 */
#include "enemies/skills/EnemyAttackSkill.h"

#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/physics/CharacterMover.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// m/s that a staff blow gives the player.
constexpr float kKnockBackSpeed = 50;

/// The bearing's distance from `perfectAngle` in degrees, from -180 to 180.
float BearingOffset(float perfectAngle, float angleSign) {
    float a = perfectAngle - angleSign;
    // Wraps the difference into one turn, so that bearings on either side of the back count as
    // neighbours: best 170 and bearing -170 give 340, then -20.
    a = std::clamp(a - std::floor(a / 360) * 360, 0.0f, 360.0f);
    return a > 180 ? a - 360 : a;
}

}  // namespace

void EnemyAttackSkill::Describe(Fields& fields) {
    EnemySkillBase::Describe(fields);
    fields.Optional("perfectAngle", perfectAngle);
    fields.Optional("maxAngle", maxAngle);
    fields.Optional("brokenPartTo0Weight", brokenPartTo0Weight);
    fields.Optional("brokenDirTo0Weight", brokenDirTo0Weight);
}

bool EnemyAttackSkill::IsInRange(float distance, float angleSign, PathStatus path) const {
    if (!EnemySkillBase::IsInRange(distance, angleSign, path)) return false;
    return std::abs(BearingOffset(perfectAngle, angleSign)) <= maxAngle;
}

void EnemyAttackSkill::UpdateWeight(float totalPerfectDistance, float totalPerfectAngle) {
    EnemySkillBase::UpdateWeight(totalPerfectDistance, totalPerfectAngle);
    // Follows the base call so that the zero stands. The default UnKnow is no limb and leaves the
    // weight alone.
    const bool limb = brokenPartTo0Weight == EnemyPartType::Arm || brokenPartTo0Weight == EnemyPartType::Leg;
    if (limb && owner->HasLost(brokenPartTo0Weight, brokenDirTo0Weight)) CurWeight = 0;
}

void EnemyMeleeAttackSkill::UpdateNeeds(float distance, float angleSign) {
    EnemyAttackSkill::UpdateNeeds(distance, angleSign);
    CurPerfectAngleNeed = AngleNeed(angleSign);
}

HurtPlayerResult ShuiShouZhangHuiJi::SkillHurtPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag) {
    const HurtPlayerResult result = EnemyMeleeAttackSkill::SkillHurtPlayer(hitType, hurtFlag);
    // Any other result, HitDie included, gives no push.
    if (result != HurtPlayerResult::Hit) return result;
    const Vector3 away = Normalized(PlayerCore::Ins().GetPlayerPos() - owner->GetTransform().Position());
    if (const auto ctrl = PlayerCore::Ins().PlayerCtrl()) {
        ctrl->CharacterMovement().AddForce(away * kKnockBackSpeed, ForceMode::VelocityChange);
    }
    return result;
}

}  // namespace nf
