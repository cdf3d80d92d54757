// Skills that attack, and so care where the player stands and which limbs are left.
#pragma once

#include "enemies/skills/EnemySkillBase.h"

namespace nf {

class EnemyAttackSkill : public EnemySkillBase {
public:
    void Describe(Fields& fields) override;

    EnemySkillType SkillType() const override { return EnemySkillType::Attack; }
    bool IsInRange(float distance, float angleSign, PathStatus path) const override;
    void UpdateWeight(float totalPerfectDistance, float totalPerfectAngle) override;

protected:
    /// The degrees between that bearing and its best.
    float AngleNeed(float angleSign) const { return std::abs(DeltaAngle(angleSign, perfectAngle)); }

private:
    float perfectAngle = 0, maxAngle = 0;
    /// Without this limb it is never chosen. With no direction it needs both.
    EnemyPartType brokenPartTo0Weight = EnemyPartType::UnKnow;
    EnemyPartDirection brokenDirTo0Weight = EnemyPartDirection::None;
};

/// The only kind that is weighed by bearing as well as by distance.
class EnemyMeleeAttackSkill : public EnemyAttackSkill {
public:
    EnemySkillType SkillType() const override { return EnemySkillType::MeleeAttack; }
    void UpdateNeeds(float distance, float angleSign) override;
};

/// A blow that throws the player back.
class ShuiShouZhangHuiJi : public EnemyMeleeAttackSkill {
public:
    HurtPlayerResult SkillHurtPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag) override;
};

}  // namespace nf
