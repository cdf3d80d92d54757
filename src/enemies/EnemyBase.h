// The hub of one enemy: its numbers, six modules (modules/), three states (states/) and its own copies of its skills
// (skills/). Most kinds are this class with other data. Each group of operations below has a source file of its own.
#pragma once

#include <limits>
#include <optional>

#include "enemies/EnemyAttackColliders.h"
#include "enemies/EnemyEnums.h"
#include "enemies/ToEnemyDamage.h"
#include "engine/core/Task.h"
#include "level/points/LevelEnemy.h"
#include "player/anim/AnimUnit.h"

namespace nf {

class AimAssistTarget;
class EnemyAnimModule;
class EnemyBuffModule;
class EnemyEarModule;
class EnemyEyeModule;
class EnemyMoveModule;
class EnemyPart;
class EnemySkillBase;
class EnemySkillModule;
class EnemyStateBase;
class EnemyStateDead;
class EnemyStateFight;
class EnemyStateIdle;
class IEnemyModule;
class LevelPointEnemy;
class Renderer;
struct EnemyAttributeConfig;
struct EnemySkillAsset;
struct ToPlayerDamage;
struct WeaponConfig;

/// Something that can be severed.
struct EnemyBrokenPart {
    void Describe(Fields& fields);

    EnemyPartType type = EnemyPartType::UnKnow;
    EnemyPartDirection dir = EnemyPartDirection::None;
    /// A head is hidden itself. Of a limb this is the loose piece: a copy of it falls, and its parent is hidden.
    Handle<SceneObject> brokenPart;
    /// Shown for a while afterwards.
    Handle<SceneObject> bloomEffect;
};

class EnemyBase : public LevelEnemy, public IEnemyAnimationOwner {
public:
    using Skills = std::vector<Ref<EnemySkillBase>>;

    /// Of both animation units and skills.
    static constexpr auto kDefaultGroup = AnimUnitData::kDefaultGroup;

    EnemyBase() { ++idleCount; }
    ~EnemyBase() override;

    // The template (EnemyBaseTemplate.cpp).

    void Describe(Fields& fields) override;
    void Validate() override;

    int MonsterId() const { return monsterId; }
    const std::vector<Handle<EnemyPart>>& EnemyParts() const { return enemyParts; }
    const std::vector<Handle<Renderer>>& BodyRender() const { return bodyRender; }
    /// Empty if it looks from its head.
    Handle<Transform> EnemyEye() const { return enemyEye; }
    Handle<Transform> CenterTransform() const override { return enemyCenterPoint; }
    Handle<Transform> GetAssPoint() const { return enemyCenterPoint; }
    Handle<Transform> EffectPoint() const { return effectPoint ? effectPoint : enemyCenterPoint; }
    Handle<Transform> GetPoint(int index) const override { return enemyFuncPoints.at(index); }
    bool HasPoint(int index) const { return 0 <= index && index < static_cast<int>(enemyFuncPoints.size()); }
    virtual Vector3 CenterPoint() const;
    // Both throw if there is none of that name.
    EnemyStaticATKCollider& GetMonsterStaticDamageCollider(const std::string& name);
    EnemyDynamicATKCollider& GetMonsterDynamicDamageCollider(const std::string& name);

    /// In the names of an enemy's sounds, "{0}" stands for its voice, so that kinds can share their animation units.
    std::string SoundName(const std::string& pattern) const;
    Handle<AudioSourceProxy> OnPlayNormalAudio(const std::string& name, Handle<Transform> at, bool follow) override;
    void OnStopNormalAudio(const std::string& name) const;
    /// The stop group of all its sounds.
    const std::string& EnemyAudioGroup() const { return audioGroup; }

    // Its life (EnemyBase.cpp).

    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;
    void OnPointUpdate(float dt) override;
    void ResetEnemy() override;

    const EnemyConfig& Config() const override;
    EnemyType Type() const;
    LevelPointEnemy& EnemyPoint() const { return *enemyPoint; }
    /// From 1: the running challenge's star, or else the game's difficulty.
    static int Difficulty();
    /// The entry for that difficulty, of one of a row's lists.
    template <class T>
    static const T& AtDifficulty(const std::vector<T>& list) {
        return list.at(Difficulty() - 1);
    }

    /// The state has been told beforehand why it is entered.
    void ChangeState(EnemyStateBase& state);
    EnemyState EnemyStateEnum() const override { return stateEnum; }
    bool IsFighting() const override { return stateEnum == EnemyState::Fight; }
    bool IsDead() const { return stateEnum == EnemyState::Dead; }
    EnemySpecialStatus SpecialStatus() const;

    /// Holds are counted.
    void PauseMonster();
    void ResumeMonster();
    void SetCulled(bool value) override { value ? CullPauseEnemy() : CullResumeEnemy(); }
    void CullPauseEnemy();
    void CullResumeEnemy();
    bool IsPause() const override { return pauseCount > 0 || cullPause; }
    virtual void BodyRenderActive(bool show);

    /// Takes the animation units and the skills of that group from now on.
    void SwitchGroup(const std::string& group);
    const Skills& MonsterSkills() const { return skills.at(skillGroupName); }
    void DisableMonsterCollider(bool enable);
    void SetMonsterRotateSpeed(float speed) { rotateSpeed = speed; }
    void ResetMonsterRotate() { rotateSpeed = originRotateSpeed; }
    float RotateSpeed() const { return rotateSpeed; }

    void OnHearSomething(const Noise& noise) override;
    Handle<Animator> GetAnimator() const override;
    void BanMove(bool ban) override;
    SceneObject& AnimatedObject() const override { return GetObject(); }
    Handle<CustomAnimationComponent> AnimationComponent() const override { return animationComponent; }
    AnimUnitList& GetAnimUnits() override { return animUnits; }
    void OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) override { unit.RunAction(*this, event); }
    Handle<IAnimEventSkill> ReleasedSkill() const override;
    void TurnTowardsPlayer() override;

    // Noticing the player, calling neighbours and being assassinated (EnemyBaseAlert.cpp).

    float CurAlert() const override { return curAlert; }
    virtual void SetCurAlert(float value);
    virtual void AddFind(float value);
    /// Does nothing so soon after a gain.
    void AttenuateFind(float value);
    /// If it is idle, fully alert, and not being assassinated, and the player is not in a walk-only room.
    void TryEnterFight(EnterFightWay way);
    /// Whether the player stands in a walk-only room, where no enemy fights them.
    static bool PlayerWalksOnly();
    void ForceBother(EnterFightWay way);
    virtual void TryBother(EnterFightWay way) { ForceBother(way); }
    void HandleCall(HandleCallType type);
    bool CanBeCalled(const EnemyBase& other) const;
    /// Gives the fight up, heals, and goes home.
    void LosePlayerComplete();

    /// At the start of the player's cutscene. The damage is dealt at OnAssassinOver().
    void OnAssassin(double damage, bool isDead);
    void OnAssassinOver();
    /// Whether any assassination kills it.
    bool IsAssassinDead() const { return Type() == EnemyType::Normal; }

    // Damage, both ways (EnemyBaseDamage.cpp).

    /// `part` may be empty. A forced hit deals exactly its amount.
    virtual void OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part = {}, bool forceDamage = false);
    double GetFinalDamage(const ToEnemyDamage& damage) const;
    float GetHpPercent() const { return static_cast<float>(CurHp / CurHpMax); }
    float GetAttValue(float skillAtkMulti) const;
    ToPlayerDamage GenSkillDamage(float attackValue, const EnemySkillBase& skill) const;

    // Limbs (EnemyBaseLimbs.cpp).

    /// With no direction, whether either of the pair is gone.
    bool HasLost(EnemyPartType limb, EnemyPartDirection dir) const;
    void HeadBoom() override;

    // Death (EnemyBaseDeath.cpp).

    /// What a drop request says of the enemy, taken while it is still there: its level, or its point, may be gone by
    /// the time the request is sent.
    struct DropOrder {
        int enemyId = 0, pointId = 0, enemyLevel = 0, assassinated = 0, weaponId = 0;
        Vector3 position;

        /// Asks the server what it leaves, with the level's changes and the rounds spent until now.
        void Send() const;
    };

    /// Nothing if its point is not saved.
    std::optional<DropOrder> TakeDropOrder(bool assassin) const;
    /// Asks the server what it leaves, if its point is saved.
    void HandleDrop(bool assassin);

    // What kinds with code of their own change.

    virtual bool CanAss() const { return true; }
    /// Whether hits draw blood and count as hits.
    virtual bool CanCiXue() const { return true; }
    virtual bool CanHurt() const { return true; }
    virtual bool CanShowBloodBar() const { return true; }
    virtual bool CanShowHpBar() const;
    virtual bool CanLosePlayer() const { return true; }
    /// Metres.
    virtual float MonsterForceLostDistance() const { return 40; }
    /// While this holds, status build-up does not wear off.
    virtual bool ShouldGetUnNormalAtk() const;
    /// A boss's entrance. It ends by clearing the special status.
    virtual Task BossBorn();
    virtual void OnSkillReleaseEnd(EnemySkillBase&, bool /*broken*/) {}
    virtual void PlayBornAudio() {}
    virtual void PlayKillPlayerAudio() {}

    Ref<EnemyEyeModule> EyeModule;
    Ref<EnemyEarModule> EarModule;
    Ref<EnemySkillModule> SkillModule;  ///< Empty in a kind that never fights.
    Ref<EnemyBuffModule> BuffModule;
    Ref<EnemyAnimModule> AnimModule;
    Ref<EnemyMoveModule> MoveModule;
    Handle<EnemyStateIdle> IdleState;
    Handle<EnemyStateFight> FightState;
    Handle<EnemyStateDead> DeadState;

    int CurLevel = 1;
    double CurHp = 0, CurHpMax = 0;
    float CurStiff = 0;
    /// Skills tire it. At the limit it backs off and confronts the player.
    float CurFatigue = 0, FatigueMax = 0;
    /// Whether anything has been severed in this life.
    bool ArmLegBroked = false;
    /// Whether it died of a hit to the head, or of one that severed.
    bool IsWeakDead = false;
    int DeadWeaponID = 0;

protected:
    /// Makes the modules and lists them with RegisterModules().
    virtual void AddModules();
    /// Lists the modules that exist, in the order in which they run.
    void RegisterModules();
    virtual void OnChangeState() {}
    virtual void GenSkillSpecialParam(ToPlayerDamage&, const EnemySkillBase&) const {}
    /// Just before it dies of that hit.
    virtual void OnFinalDamageToEnemy(const ToEnemyDamage&, Handle<EnemyPart>) {}
    /// An override starts its children with DeathTag(), so that a reset stops them too.
    virtual Task OnDead(SpecialDamage special);
    /// Dissolves the corpse. Ordinary ones stay.
    virtual Task RongJie(SpecialDamage special, float seconds, float endValue);
    virtual void PlayDeadAudio() {}
    const std::string& DeathTag() const { return deathTag; }

private:
    static constexpr double kLongAgo = -std::numeric_limits<double>::infinity();

    void ValidateSkills(const std::string& group);
    void ValidateEvent(const AnimEvent& event);

    void OnCreated() override { Init(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    /// Only the first call counts.
    void Init();
    void ResetEnemyStatus();
    void ResetMonsterValue();
    void ShowTargets(bool show);
    void SetPartsPaused(bool paused);
    void OpenDoorAhead();

    void ClearAlertFightState();
    void UpdateAssPoint();
    bool IsOpenToAssassination() const;

    void HandleHurtFly(const ToEnemyDamage& damage, double finalDamage, const Handle<EnemyPart>& part, bool severed);
    void Die(const ToEnemyDamage& damage, const Handle<EnemyPart>& part, bool severed);
    void ReactToLoss(EnemyPartType limb);
    void TryShatterIce(double finalDamage);
    void Stagger(const ToEnemyDamage& damage);
    void BreakSkill();

    /// Gives what the hit has severed; UnKnow for nothing.
    EnemyPartType HandleBrokenArmLeg(const EnemyPart& part, double finalDamage, const WeaponConfig& weapon);
    const EnemyBrokenPart* GetBrokenPart(EnemyPartType type, EnemyPartDirection dir) const;
    void Sever(const EnemyBrokenPart& limb);
    void RestoreBrokenParts();

    void DeadClear();

    int monsterId = 0;
    std::string voice;
    float rotateSpeed = 210;
    /// The capsule's height once a leg is gone.
    float brokenLegHeight = 1;
    AnimUnitList animUnits;
    std::map<std::string, std::vector<std::shared_ptr<EnemySkillAsset>>> skillGroup;
    std::vector<EnemyStaticATKCollider> staticDamageColliders;
    std::vector<EnemyDynamicATKCollider> dynamicDamageColliders;
    std::vector<Handle<Transform>> enemyFuncPoints;
    Handle<Transform> enemyCenterPoint, enemyEye, effectPoint;
    std::vector<EnemyBrokenPart> brokenParts;
    std::vector<Handle<Renderer>> bodyRender;
    Handle<Collider> hpBarDetectCollider;
    std::vector<Handle<EnemyPart>> enemyParts;

    const EnemyConfig* config = nullptr;
    const EnemyAttributeConfig* attrConfig = nullptr;
    Handle<LevelPointEnemy> enemyPoint;
    Handle<CustomAnimationComponent> animationComponent;
    Handle<AimAssistTarget> assistTarget;
    std::vector<IEnemyModule*> moduleList;  ///< The modules above, in the order in which they run.
    std::map<std::string, Skills> skills;
    std::string skillGroupName = kDefaultGroup;
    std::string audioGroup, deathTag;
    float originRotateSpeed = 0, standHeight = 0;

    Handle<EnemyStateBase> currentState;
    EnemyState stateEnum = EnemyState::Idle;
    /// Of the enemies in memory, dead or alive, how many are idle: with none, no call for help can be answered.
    static inline int idleCount = 0;
    float curAlert = 0;
    std::vector<std::pair<EnemyPartType, EnemyPartDirection>> lostLimbs;
    std::vector<TaskHandle> bloomTimers;
    int pauseCount = 0;
    bool cullPause = false;
    /// Game times.
    double lastAlertGain = kLongAgo, lastStagger = kLongAgo, lastKnockDown = kLongAgo;
};

}  // namespace nf
