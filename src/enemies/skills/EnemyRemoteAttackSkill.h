// Throws: at its release the skill spawns one projectile after another at the enemy's points, holds each for a moment
// while it aims, and lets it fly. The projectiles are pooled, and go on by themselves (EnemySkillThrowBase.h).
#pragma once

#include "enemies/skills/EnemyAttackSkill.h"

namespace nf {

class EnemyThrownProjectile;
class SceneObject;

/// One projectile of a release.
struct EnemySkillThrowSetting {
    void Describe(Fields& fields);

    /// Seconds after the previous one is spawned.
    float genDelay = 0;
    /// Seconds that it is held before it flies.
    float fireDelay = 0;
    /// The enemy's point where it appears.
    int genPosIndex = 0;
};

/// Which way a projectile faces when it appears.
enum class BeforeFireAimType { Player, FirePointDir };

/// What the single-hit and the continuous throws share: the spawning, the holding and the release.
class EnemyThrowSkill : public EnemyAttackSkill {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    EnemySkillType SkillType() const override { return EnemySkillType::RemoteAttack; }
    /// Fails for a projectile that would appear at a point the enemy does not have.
    void OnInit(EnemyBase& enemy) override;
    void OnRelease(int index) override;
    void OnPause() override;
    void OnResume() override;

    /// A projectile has ended: its sound, and back to the pool.
    void OnThrowEnd(SceneObject& thrown);

    /// Empty once the enemy has gone.
    Handle<EnemyBase> Enemy() const { return owner; }

    std::string throwObjBoomEffectPath;
    BeforeFireAimType beforeFireAimType = BeforeFireAimType::Player;
    bool beforeFireAimPlayer = true, afterFireAimPlayer = false;
    bool followMonster = false, isSnapshotPos = false;
    /// Metres a second; seconds; degrees a second.
    float flySpeed = 0, lastTime = 0, rotateSpeed = 0;
    /// The player's weapons can shoot it down.
    bool allowHit = false;
    bool isAimFoot = false;

protected:
    void OnStageEnter(const EnemySkillStage& stage) override;
    void ClearSkill() override;
    /// Begins the release's spawning.
    virtual void Gen();
    virtual Task GenTask();

private:
    void Spawn(const EnemySkillThrowSetting& setting);
    void Release(EnemyThrownProjectile& thrown);
    Task ReleaseLater(Handle<EnemyThrownProjectile> thrown, int life, float seconds);

    std::string throwObjPath;
    std::vector<EnemySkillThrowSetting> throwSettingList;
    std::string startAudio, flyAudio, boomAudio;

    Vector3 snapShotPos;
    TaskHandle spawning = 0;
};

/// Each projectile ends at the first thing that it touches.
class EnemyRemoteAttackSkill : public EnemyThrowSkill {};

/// The boss's poison balls, which leave pools where they fall.
class ZhanZhengKongJu1DuYeQiu : public EnemyRemoteAttackSkill {
public:
    void Describe(Fields& fields) override;

private:
    // Authored, and read by nothing: the pool's size and pace are its effect's.
    float radius = 2, attackInterval = 0.3f;
};

/// Each projectile flies through everything and hurts the player at intervals while it is inside them.
class EnemyRemoteContinuousAttackSkill : public EnemyThrowSkill {
public:
    void Describe(Fields& fields) override;

    /// Seconds.
    float attackInterval = 0.5f;
    /// Keeps to the floor.
    bool useGravity = false;
};

}  // namespace nf
