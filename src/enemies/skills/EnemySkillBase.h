// A skill: stages that play one after another, and the numbers that decide when it is chosen. While it is released, the
// events of the enemy's animation reach it. Each enemy has copies of its own.
#pragma once

#include "enemies/EnemyAttackColliders.h"
#include "enemies/EnemyEnums.h"
#include "enemies/ToEnemyDamage.h"
#include "enemies/skills/SkillEffects.h"
#include "engine/assets/Assets.h"
#include "engine/core/Task.h"
#include "engine/navigation/Navigation.h"
#include "player/anim/IAnimationOwner.h"

namespace nf {

class EnemyBase;
struct ToPlayerDamage;
enum class HurtPlayerEffectType;

enum class EnemySkillType { Move, Attack, RemoteAttack, MeleeAttack, RushAttack, JumpAttack, Buff, Special };

/// What ends a stage.
enum class EnemySkillStageType {
    Anim,    ///< Its animation, which is played from the start.
    Time,    ///< Its `stageTime`.
    Custom,  ///< A condition of the skill's.
};

struct EnemySkillStage {
    void Describe(Fields& fields);

    std::string playAnimState;
    bool needFade = false;
    float fadeTime = 0.1f;
    EnemySkillStageType stageType = EnemySkillStageType::Anim;
    float stageTime = 0;
    float skillAtkMulti = 1;
    /// The status that its hits give the player; how strongly, if it is fire; and for how many seconds.
    EnemyBuffType skillUnNormalAttach = EnemyBuffType::None;
    float skillUnNormalRate = 0, skillUnNormalTime = 0;
};

class EnemySkillBase : public Object, public IAnimEventSkill {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    virtual EnemySkillType SkillType() const { return EnemySkillType::MeleeAttack; }
    virtual void OnInit(EnemyBase& enemy);

    // Being chosen.

    /// `angleSign` is the player's bearing, and `path` the status of the way to them.
    virtual bool IsInRange(float distance, float angleSign, PathStatus path) const;
    /// Notes how far the player is from where it is best. The totals of those over the pool then decide its weight.
    virtual void UpdateNeeds(float distance, float angleSign);
    virtual void UpdateWeight(float totalPerfectDistance, float totalPerfectAngle);
    /// Counts down the penalties of its recent uses.
    void OnUpdateEvenNotInPool(float dt);

    float CurWeight = 0;
    /// Metres to the player from which it is best used.
    float PerfectDistance() const { return perfectDistance; }
    float CurPerfectDistanceNeed = 0, CurPerfectAngleNeed = 0;

    // Being released.

    virtual void OnReadyRelease() { OnRelease(0); }
    virtual void OnRelease(int index);
    /// Twice a frame during its release: as a member of the pool, and as the released skill.
    virtual void OnUpdate(float dt);
    virtual void OnPause();
    virtual void OnResume();
    /// At the end of every release, finished or not. Leaves a penalty.
    virtual void OnBreak();
    /// Follows OnBreak() when the fight has ended.
    virtual void OnExitFight() { ClearSkill(); }

    const std::vector<EnemySkillStage>& Stages() const { return skillStages; }
    /// Null if it has no stages.
    const EnemySkillStage* CurStage() const { return skillStages.empty() ? nullptr : &skillStages.at(curStageIndex); }

    /// Hurts once in each window, unless the flag says otherwise.
    virtual HurtPlayerResult SkillHurtPlayer(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag);
    virtual ToPlayerDamage GetDamageValue() const;

    // Animation events.

    void OnReceiveCustomEvent(const std::string&) override {}
    void OnReceiveDamageEvent(bool start, const std::string& colliderName) override;
    void OnReceiveForceDamageEvent(const std::string& colliderName);
    void OnReceiveTurnEvent(bool start, float rotateSpeed) override;
    void OnReceiveFxEvent(const std::string& effName, int pointIdx, bool isForceDestroy, bool isFollow,
                          AnimEventStartType startType) override;
    /// With `isForceDestroy`, an effect or a sound lasts no longer than the release.
    Handle<ParticleProxy> OnPlayEffect(const std::string& effName, Transform& point, bool isForceDestroy,
                                       bool isFollow);
    void OnStopEffect(const std::string& effName) { kept->StopEffect(effName); }
    Handle<AudioSourceProxy> OnPlayAudio(const std::string& name, Handle<Transform> at, bool isForceDestroy,
                                         bool isFollow, bool loop) override;
    void OnStopAudio(const std::string& name);

protected:
    virtual bool AutoAddFatigue() const { return true; }
    virtual void ClearSkill();
    /// Its animation has begun. For a Custom stage, this is where EndStageWhen() is called.
    virtual void OnStageEnter(const EnemySkillStage&) {}
    virtual void OnStageEnd(const EnemySkillStage&) {}
    /// Tested once a frame, from the next one on.
    void EndStageWhen(Delegate<bool()> condition) { specialWaitFunc = std::move(condition); }
    /// The seconds that the stage's animation takes; 0 without one.
    float GetCurStateLengthWithSpeed() const;

    /// Releases it with a task of its own in place of its stages.
    void ReleaseWith(Task task);
    /// What recent uses have left of its base weight.
    float LoweredWeight() const;
    void ResetDamaged() { damaged = false; }
    int CurStageIndex() const { return curStageIndex; }
    /// From the release until it is over or broken off.
    bool IsReleased() const { return released; }
    HurtPlayerEffectType HurtEffectType() const { return hurtEffectType; }
    /// Opens the owner's dynamic collider of that name with its own handler, in place of the one open now. Its window
    /// ends with the release.
    void DetectWith(const std::string& colliderName, EnemyDynamicATKCollider::HitCallback callback);
    void EndDetect();

    Handle<EnemyBase> owner;
    float fatigueAdd = 0;

private:
    void EnterStage(int index);
    /// Hands what the open weapon touched to its handler, unless a wall stands between.
    HurtPlayerResult OnWeaponTouched(EnemyHitPlayerType hitType, EnemyHurtPlayerFlag hurtFlag);
    Task WaitForStage();

    std::vector<EnemySkillStage> skillStages;
    float perfectDistance = 0, minDistance = 0, maxDistance = 0;
    HurtPlayerEffectType hurtEffectType{};
    float baseWeight = 0;
    /// What each use takes off the weight, and for how many seconds.
    float weightLower = 0, weightLowerTime = 0;

    bool released = false;
    int curStageIndex = 0;
    TaskHandle running = 0;
    Handle<AnimUnit> curUnit;
    Delegate<bool()> specialWaitFunc;
    bool eventTurn = false;
    bool damaged = false;
    const EnemyDynamicATKCollider* dynamicCollider = nullptr;  ///< The owner's.
    EnemyDynamicATKCollider::HitCallback weaponHandler;        ///< What the open one's touches go to.
    Ref<SkillEffects> kept = New<SkillEffects>();
    std::vector<float> penalties;  ///< The seconds left of each.
};

/// A file in "Skills/": {"type": "EnemyMeleeAttackSkill", ...}.
struct EnemySkillAsset : Asset {
    static constexpr std::string_view kExtension = ".json";
    static std::shared_ptr<EnemySkillAsset> Load(const AssetFile& file);

    Ref<EnemySkillBase> skill;
};

}  // namespace nf
