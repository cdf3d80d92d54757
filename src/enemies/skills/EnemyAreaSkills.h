// Skills that hurt without a weapon of the body: a cone of sound in front of the enemy, a roar that throws the player
// back, a flame that burns at an interval, and the bosses' lasers, whose beam reaches to the first thing in its way.
// Their own timers, not the once-a-window rule, decide how often they hurt. And the ghost's phase, in which it fades
// out of the world and walks at the player.
#pragma once

#include "enemies/skills/EnemyAttackSkill.h"
#include "engine/scene/Component.h"

namespace nf {

class AiYuanYouHun;
class Collider;
class ParticleProxy;

/// Hurts a player who stands in the cone in front of it while its window is open, at most every `attackInterval`.
class EnemyConeSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;

    void OnRelease(int index) override;
    void OnUpdate(float dt) override;
    void OnBreak() override;
    void OnReceiveDamageEvent(bool start, const std::string& colliderName) override;

    /// Within `angle` of its facing, and within `rangeTotal`.
    bool IsPlayerInArea() const;

private:
    float rangeTotal = 14.5f;
    float angle = 45;
    float attackInterval = 0.5f;
    double _curInterval = 0;
    bool _canAttack = false;
};

/// The ghost's scream.
class AiYuanYouHunJianXiao : public EnemyConeSkill {};
/// The second form's sound wave.
class ZhanZhengKongJu2YinBo : public EnemyConeSkill {};

/// At its "Shoot" event, throws back and hurts a player within reach, whichever way it faces.
class ZhanZhengKongJu2HouJiao : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    void OnReceiveCustomEvent(const std::string& name) override;

private:
    float rangeTotal = 3;
    float force = 100;  ///< m/s of velocity change.
};

/// A jet of flame from its mouth, that burns at most every `intervalTime` and that no guard stops.
class QingJieZheZhiSheSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;

    void OnReadyRelease() override;
    void OnRelease(int index) override;
    HurtPlayerResult SkillHurtPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag) override;

private:
    float intervalTime = 0.5f;
    double hurtTime = 0;
};

/// What a beam tells the skill that fires it.
class JiGuangSkill {
public:
    virtual ~JiGuangSkill() = default;
    virtual void OnBeamTouch(Collider& collider) = 0;
};

/// On the beam of a laser effect: a trigger, stretched along its z, that reports the player's body in it.
class JiGuang : public Component {
public:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }

    Handle<JiGuangSkill> owner;
};

/// A laser from one of the enemy's points: the enemy keeps turning to the player while it fires, and its weak point
/// is open.
class EnemyLaserSkill : public EnemyAttackSkill, public JiGuangSkill {
public:
    static constexpr float kReach = 50;
    /// Metres that a beam reaches into the player's body when it meets it.
    static constexpr float kIntoBody = 0.3f;
    static constexpr const char* kEffect = "ZhanZhengKongJu1_JiGunag";

    void OnBeamTouch(Collider& collider) override;
    void OnBreak() override;
    bool IsFiring() const;

protected:
    void StartLaser();
    void StopLaser();
    void SetWeakOpen(bool open) const;
    /// The point it fires from, and whether its beam stays level.
    virtual int LaserPoint() const = 0;
    virtual bool LevelBeam() const = 0;

    float interval = 0.5f;
    double lastHitTime = 0;

private:
    Task FireLaser();
    void AimBeam();

    TaskHandle laserTask = 0;
    Handle<ParticleProxy> effect;
};

/// Fires, level, through its second stage.
class ZhanZhengKongJu1JiGuang : public EnemyLaserSkill {
public:
    void Describe(Fields& fields) override;
    void OnBreak() override;

protected:
    void OnStageEnter(const EnemySkillStage& stage) override;
    void OnStageEnd(const EnemySkillStage& stage) override;
    int LaserPoint() const override { return 0; }
    bool LevelBeam() const override { return true; }
};

/// Fires between its "Shoot" and "End" events, along the point's own forward.
class ZhanZhengKongJu2JiGuang : public EnemyLaserSkill {
public:
    ZhanZhengKongJu2JiGuang() { interval = 0.3f; }
    void Describe(Fields& fields) override;
    void OnReceiveCustomEvent(const std::string& name) override;
    void OnBreak() override;

protected:
    int LaserPoint() const override { return 6; }
    bool LevelBeam() const override { return false; }
};

/// The ghost fades out of the world at its "InXuHua" event and, through its second stage, walks at the player, whom it
/// cannot lose meanwhile. Hits pass through it from the release until the release is over or broken off.
class AiYuanYouHunXuHua : public EnemySkillBase {
public:
    void OnRelease(int index) override;
    void OnUpdate(float dt) override;
    void OnBreak() override;
    void OnReceiveCustomEvent(const std::string& name) override;

protected:
    void OnStageEnter(const EnemySkillStage& stage) override;

private:
    /// Null on an enemy of another kind, which then only walks.
    AiYuanYouHun* Ghost() const;
    void StopWalking() const;
};

}  // namespace nf
