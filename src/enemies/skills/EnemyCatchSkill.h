// Grabs. A touch of the grab's collider seizes the player and plays the enemy's catch cutscene; the blow lands when
// the cutscene ends. ZhenZi's grab is the exception: it hurts at once, and costs the enemy a little of its own life.
#pragma once

#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/skills/EnemyRushAttackSkill.h"
#include "player/ToPlayerDamage.h"

namespace nf {

class PlayerAttr;

/// What a grab holds until its cutscene ends.
struct CatchHold {
    ToPlayerDamage damage;
    bool kills = false;
};

/// Grabs with its collider during its second stage.
class EnemyCatchSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;

    EnemySkillType SkillType() const override { return EnemySkillType::Attack; }
    /// Answers at the touch; the damage waits for the cutscene.
    HurtPlayerResult OnCatchPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag);

protected:
    void OnStageEnter(const EnemySkillStage& stage) override;
    void OnStageEnd(const EnemySkillStage& stage) override;
    /// Whether the exemption from death is tried only when the blow leaves no life.
    virtual bool ExemptOnlyAtZero() const { return true; }

    std::string colliderName = "Catch";

private:
    void FinishCatch(CatchHold hold);
};

class AiYuanYouHunCatchSkill : public EnemyCatchSkill {};
class QingJieZheCatchSkill : public EnemyCatchSkill {};

/// Grabs in the damage windows of its animations, with whichever collider the window names.
class HuShiCatchSkill : public EnemyCatchSkill {
public:
    void OnReceiveDamageEvent(bool start, const std::string& colliderName) override;

protected:
    void OnStageEnter(const EnemySkillStage&) override {}
    void OnStageEnd(const EnemySkillStage&) override {}
    bool ExemptOnlyAtZero() const override { return false; }
};

/// Charges, and seizes and bites whatever it reaches on the way.
class ZhenZiCatchSkill : public EnemyRushAttackSkill {
public:
    void Describe(Fields& fields) override;

    void OnRelease(int index) override;
    void OnBreak() override;
    HurtPlayerResult OnCatchPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag);

private:
    std::string colliderName = "Catch";
};

}  // namespace nf
