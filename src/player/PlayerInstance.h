// The player as the rest of the game sees them: the actions and their buttons, the weapons in hand, damage, death and
// revival, and the player's own sounds. Reached as PlayerCore::Ins().Player().
#pragma once

#include <map>
#include <optional>

#include "engine/scene/Component.h"
#include "player/ToPlayerDamage.h"
#include "player/actions/PlayerActionBase.h"
#include "player/anim/PlayerAnimModule.h"

namespace nf {

class BoxCollider;
class MeleeBase;
class PlayerAimAssist;
class PlayerCharacterCtrl;
class PlayerWeaponBase;

enum class PlayerStatus {
    None,
    NoneSwitch,
    TakeOut,
    AimSwitch,
    Aim,
    AimEnd,
    Firing,
    FiringColding,
    Reload,
    DefenceSwitch,
    Defence,
    DefenceEnd,
    MeleeAtk,
    MeleeEnd,
    Timeline,
    Dead,
    Revive,
};

/// The lines that PlayerInstance::PlayVocal() is given.
namespace PlayerVocal {
inline constexpr const char* OutOfAmmo = "Danyaobuzu1";
inline constexpr const char* OutOfPills = "Yaopinbuzu1";
inline constexpr const char* Kill = "Jishaguaiwu1";
inline constexpr const char* HeadshotKill = "Baotoujisha1";
inline constexpr const char* FightBegins = "Jinruzhandou1";
inline constexpr const char* LowHealth = "Dixueliang1";
inline constexpr const char* Revived = "Fuhuo1";
}  // namespace PlayerVocal

class PlayerInstance : public Component, public IPlayerAnimationOwner {
public:
    static constexpr const char* playerAudioGroup = "PlayerAudioGroup";

    void Describe(Fields& fields) override;
    void Validate() override;

    PlayerStatus CurStatus() const { return curStatus; }
    void SetCurStatus(PlayerStatus status) { curStatus = status; }
    /// No moving or looking: dead, in an assassination, or with input locked.
    bool IsBanActionStatus() const;

    // The buttons. A request that cannot interrupt the current action waits a moment for it to end; one whose weapon is
    // missing is ignored.
    void Player_Fire(bool down) { Button(PlayerAction::Fire, down); }
    void Player_Defence(bool down) { Button(PlayerAction::Defence, down); }
    void Player_Melee(bool down);
    /// Starts or stops aiming.
    void Player_Aim();
    void Player_Reload() { Request(PlayerAction::Reload); }
    void Player_TakeOut() { Request(PlayerAction::TakeOut); }
    void Player_TakePill() { Request(PlayerAction::TakePill); }
    void Player_WeaponWheel() { Request(PlayerAction::WeaponWheel); }
    void Player_Assassin(Handle<EnemyBase> enemy) { BreakCurAction(PlayerAction::Assassin, {.target = enemy}); }
    void Player_DriveBoat() { BreakCurAction(PlayerAction::DriveBoat, {}); }
    /// Breaks off whatever the hands are doing. Does nothing in the boat.
    void Player_None(float fadeTime = PlayerActionBase::kIdleFadeSeconds);

    /// Takes the place of the action of its type. The player makes the actions that it knows when it is created.
    void AddAction(Ref<PlayerActionBase> action);
    PlayerActionBase& CurAction() const { return *curAction; }
    bool IsDoing(PlayerAction action) const { return CurAction().ActionType() == action; }
    /// None if nothing waits.
    PlayerAction WaitingAction() const { return waiting ? waiting->action : PlayerAction::None; }
    /// Starts the action that waits if the hands are idle, and drops it otherwise.
    void PlayWaitAction();
    /// Once the hands are idle again after something that held them (the wheel, a pill), takes up what it broke off:
    /// a reload starts afresh, and an aim comes back, firing the tap whose shot had yet to go.
    void TakeUp(PlayerAction broken);
    /// A reload that waited for a shot still to come starts now that it has gone.
    void TakeWaitingReload();

    /// Any of these may be empty. The melee weapon is hidden except while striking or guarding.
    const Handle<PlayerWeaponBase>& CurWeapon() const { return curWeapon; }
    const Handle<MeleeBase>& CurMeleeWeapon() const { return curMeleeWeapon; }
    /// The ranged weapon before this one. It is back in its pool.
    const Handle<PlayerWeaponBase>& LastWeapon() const { return lastWeapon; }
    /// Both do nothing for the weapon that is already held.
    void LoadWeaponInstance(int weaponId);
    void LoadMeleeWeapon(int weaponId);
    void ForceUnloadWeapon();
    void UnloadPlayer();
    /// Brings the hands back up: reloads an empty weapon if it can, and draws it otherwise.
    void TryAutoReloadOrTakeOut();
    bool CanReload() const;

    // For the actions. Those that show things pass over a missing weapon.
    void ShowRangedWeapon(bool shown) const;
    void ShowMeleeWeapon(bool shown) const;
    void ShowPill(bool shown) const { pills.at(0)->SetActive(shown); }
    /// Only the ranged weapon shows, and its animations play.
    void RestoreHands();
    /// With no gun, the melee weapon is held up at rest, shown, until the next strike or guard ends: for a lesson that
    /// asks for a blow with the weapon that it has just handed over.
    void HoldUpMeleeWeapon();

    /// Leaves what was really taken, after armour, in `damage`.
    PlayerHurtResult GetDamaged(ToPlayerDamage& damage);
    /// A blow has met the guard.
    void PerfectDefence() {}
    /// With `deadInCatch`, an enemy's grab has already shown the death.
    void Dead_Action(bool deadInCatch);
    void Revive_Action();
    /// 1 while the talent that cheats death has not been used in this life.
    int HolyCount() const { return holyCount; }
    void ResetHolyCount() { SetHolyCount(1); }
    /// Leaves the player at 1 hit point and spends the charge, if the talent that cheats death is active.
    bool TryCheatDeath();
    /// The armour that halves damage.
    float BaseArmor() const { return baseArmor; }

    /// What enemies look at, in the player's own space.
    Vector3 GetPlayerRayPoint() const;
    /// Where enemies look for a standing player; the first is what a look point that faces one way tests.
    const std::vector<Vector3>& MonsterRayPointsStand() const { return monsterRayPointsStand; }

    /// One of PlayerVocal, unless the player has spoken in the last half minute.
    void PlayVocal(const std::string& vocalName);
    // An empty name does nothing.
    void PlayAudioAtPos(const std::string& name, bool loop = false) const;
    void PlayAudioFollow(const std::string& name, bool loop = false) const;
    void StopAudioByName(const std::string& name) const;

    const Handle<PlayerCharacterCtrl>& CharacterCtrl() const { return characterCtrl; }
    const Handle<PlayerAimAssist>& AimAssist() const { return aimAssist; }
    PlayerAnimModule& AnimModule() const { return *animModule; }
    /// The object with the virtual camera.
    const Handle<SceneObject>& EvCamera() const { return evCamera; }
    const std::vector<Handle<BoxCollider>>& MeleeColliders() const { return meleeColliders; }

    SceneObject& AnimatedObject() const override { return GetObject(); }
    Handle<CustomAnimationComponent> AnimationComponent() const override { return animationComponent; }
    AnimUnitList& GetAnimUnits() override { return allAnimUnits; }
    void OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) override;
    std::optional<HeldWeapon> WeaponInHand() const override;
    void OnMeleeStrike(float atkAdd, int atkIdx) override;

private:
    struct Waiting {
        PlayerAction action;
        PlayerActionArgs args;
        float secondsLeft;
        bool released = false;  ///< Its button has come up again meanwhile.
    };

    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate(float dt) override;

    void CreateActions();
    void Button(PlayerAction action, bool down);
    void Request(PlayerAction action);
    void BreakCurAction(PlayerAction challenger, const PlayerActionArgs& args);
    void SwitchAction(PlayerAction action, const PlayerActionArgs& args);
    void UpdateWaitAction(float dt);

    void PutAwayWeapon();
    void Move(Vector2 direction) const;

    bool CanBeHurt() const;
    float DamageFactor() const;
    void SetHolyCount(int count);
    void OnRevived();

    void PlayHurtCry();
    void UpdateFootsteps(float dt);

    std::vector<Vector3> monsterRayPointsStand, monsterRayPointsCrouch;
    Handle<SceneObject> weaponRoot, weaponLeftRoot;
    Handle<SceneObject> evCamera;
    Handle<PlayerCharacterCtrl> characterCtrl;
    AnimUnitList allAnimUnits;
    std::vector<Handle<BoxCollider>> meleeColliders;
    std::vector<Handle<SceneObject>> pills;

    Handle<PlayerAimAssist> aimAssist;
    Handle<CustomAnimationComponent> animationComponent;
    Ref<PlayerAnimModule> animModule;

    PlayerStatus curStatus = PlayerStatus::None;
    std::map<PlayerAction, Ref<PlayerActionBase>> actions;
    Ref<PlayerActionBase> curAction;
    std::optional<Waiting> waiting;

    Handle<PlayerWeaponBase> curWeapon, lastWeapon;
    Handle<MeleeBase> curMeleeWeapon;
    bool meleeHeldUp = false;

    float baseArmor = 0;
    int holyCount = 1;

    float sinceFootstep = 0;
    float curVocalPlayColdTime = 0;  ///< Seconds since the last line.
    double lastHurtAudioTime = 0;
};

}  // namespace nf
