// A charge: its Custom stage follows the path to the player until it is near enough, out of time, or cut off.
#pragma once

#include "enemies/skills/EnemyAttackSkill.h"

namespace nf {

class EnemyRushAttackSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    EnemySkillType SkillType() const override { return EnemySkillType::RushAttack; }
    bool IsInRange(float distance, float angleSign, PathStatus path) const override;

protected:
    /// It tires only once the charge itself begins.
    bool AutoAddFatigue() const override { return false; }
    void OnStageEnter(const EnemySkillStage& stage) override;
    void ClearSkill() override;
    virtual bool IsRushOver();

private:
    float stopRushDistance = 0;
    float maxRushTime = -1;  ///< No limit unless it is above 0.

    float curRushTime = 0;
    double lastPathTime = 0;
};

}  // namespace nf
