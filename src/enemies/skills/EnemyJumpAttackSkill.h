// A leap at the player: during one of its stages the enemy follows an arc, and not its animation.
#pragma once

#include "enemies/skills/EnemyAttackSkill.h"

namespace nf {

class CharacterMover;

class EnemyJumpAttackSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    EnemySkillType SkillType() const override { return EnemySkillType::JumpAttack; }
    void OnBreak() override;
    void OnExitFight() override;

private:
    void OnStageEnter(const EnemySkillStage& stage) override;
    void OnStageEnd(const EnemySkillStage& stage) override;
    void Fly(CharacterMover& mover, float dt);
    void Land();

    /// How far short of the player it lands, and the shortest and the longest leap.
    float distanceOffset = 1, minRadius = 0, maxRadius = 0;
    std::string jumpStageName;
    /// Metres above the straight line, from 0 to 1 of the leap.
    Curve yMoveCurve;

    bool flying = false;
    Vector3 start, target;
    float elapsed = 0, totalTime = 0;
};

}  // namespace nf
