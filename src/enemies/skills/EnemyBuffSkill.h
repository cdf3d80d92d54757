// A skill that can put status effects on its own enemy.
#pragma once

#include "enemies/skills/EnemySkillBase.h"

namespace nf {

class EnemyBuffBase;

class EnemyBuffSkill : public EnemySkillBase {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    EnemySkillType SkillType() const override { return EnemySkillType::Buff; }

    /// Adds them all, without their own looks and sounds. Gives the last.
    Handle<EnemyBuffBase> AddBuff();
    /// The effect then goes when that last one does.
    void AddBuffEffect(Handle<ParticleProxy> effect) const;

private:
    void ClearSkill() override;

    std::vector<EnemyBuffType> buffList;
    std::vector<std::string> buffArgs;  ///< One for each.
    std::string buffLoopAudio;

    Handle<EnemyBuffBase> effectHandleBuff;
};

}  // namespace nf
