// What every weapon in the player's hands does: the fire cycle, spread, parts, noise and the rules of damage. As it
// stands it is a pistol or a rifle; the other families replace its shot. A family's bonuses go by the row's WeaponType.
#pragma once

#include <limits>
#include <memory>

#include "enemies/ToEnemyDamage.h"
#include "engine/core/Task.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "player/weapons/WeaponDetailType.h"
#include "services/WeaponData.h"

namespace nf {

class AnimUnit;
class EnemyPart;
class LineRenderer;
class ParticleProxy;
class PlayerInstance;
class PropBase;
enum class EnemyPartType;

/// How a row of the part table shows on the model.
struct WeaponPartRuntime {
    void Describe(Fields& fields);
    void Show(bool mounted) const;

    int id = 0;
    Handle<SceneObject> obj, obj2;
    Handle<SceneObject> hideObj;  ///< What the part replaces.
    Handle<SceneObject> overrideFirePoint;
};

class PlayerWeaponBase : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// Each time it is equipped, once it hangs in the hand.
    virtual void Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player);
    /// Before it goes back to its pool.
    virtual void PreRecycle();

    /// From the first Init() on, and still after PreRecycle().
    WeaponData& Data() const;
    const WeaponConfig& Config() const { return Data().config; }
    WeaponDetailType DetailType() const { return detailType; }
    std::string GetWeaponName() const { return std::string(NameOf(detailType)); }
    virtual bool CanAim() const { return true; }

    /// Such a weapon fires through SingleShoot(); any other by itself, from StartShooting() to EndShooting().
    bool IsWeaponSingleShoot() const;
    void StartShooting() { isShootBtnDown = true; }
    virtual void EndShooting() { isShootBtnDown = false; }
    /// One attempt: too soon it does nothing, and with an empty magazine it asks for a reload.
    virtual void SingleShoot();
    virtual bool IsShooting() const;

    bool IsLoaded() const { return Data().IsMagazineFull(); }
    /// Each ReloadOver() then loads one round.
    bool LoadsShellByShell() const;
    virtual void StartReload() {}
    virtual void BreakReload() {}
    void ReloadOver();

    /// Shots a second.
    float GetFinalShootSpeed() const;
    float GetFinalShootDistance() const;
    /// What is added to the speed of the reload's animation.
    float GetFinalReloadSpeed() const;
    bool IsEquipedSliencer() const;

    float GetFinalDamage() const;
    /// One hit, before the rules of the part that it lands on.
    ToEnemyDamage GenDamage() const;
    /// Rolls for a critical hit, and raises the record's damage if it is one.
    void RollCritical(ToEnemyDamage& record, EnemyPartType partType) const;
    /// A blast's record for a part of that type: rolled for a critical hit, with no ratio and no point.
    ToEnemyDamage GenExplosion(EnemyPartType partType) const;
    /// The whole factor of a hit on a head.
    float GetFinalHeadDamageAdd() const;
    /// A crate that breaks at any hit: handed a record of nothing. False for anything else.
    static bool TryBreakCrate(SceneObject& object);
    /// Shared with the projectiles that it fires.
    const std::shared_ptr<WeaponData>& Record() const { return data; }
    /// What armour grants, once for each shot that struck an enemy.
    void TryAddBuffWhenHit() const;

    /// It has animations that end in "Empty", for an empty magazine.
    bool haveEmptyStatus = false;
    /// True for the right hand.
    bool rightOrLeftHand = true;
    std::string takeOutAudio, reloadAudio;
    /// Closes a reload shell by shell; most weapons have none.
    std::string reloadOverAudio;

protected:
    struct Spread {
        Vector3 direction;
        float value;
    };

    /// The shot itself, once its round has left the magazine.
    virtual void Shoot(bool dontDiffuse);
    virtual void TryAmmoBoom(const RayHit&) {}
    /// The impact, its mark and its sound, on whatever is not an enemy.
    virtual void GenBulletHitObstacle(const RayHit& hit) const;
    /// Blood and its sound, on an enemy that bleeds.
    virtual void GenBulletHitBody(Vector3 point) const;
    static void ShowObstacleHit(const RayHit& hit);
    static void ShowBlood(Vector3 point);
    virtual void PlayFireAudio() const;
    virtual void OnPickUpProp(Handle<PropBase> prop);
    void OnUpdate(float) override;

    /// From the camera, through the middle of the screen.
    static Ray AimRay();
    /// Adds this shot to the run of shots, or begins a new run, and bends the direction accordingly.
    Spread GetFireDir(bool dontDiffuse, Vector3 direction);
    /// Which struck enemies are told of to the crosshair: a single bullet's only if they bleed, a volley's or a jet's
    /// whatever they are.
    enum class HitReport { WhenBleeding, Always };
    /// Hands the part this weapon's hit, with its ratio, a critical roll and the head bonus. Returns whether the enemy
    /// was alive before.
    bool Strike(EnemyPart& part, Vector3 point, HitReport report = HitReport::WhenBleeding) const;
    void MakeShotNoise();
    void ShowShotEffects();
    /// The trigger is held and there is something to fire.
    bool IsStreaming() const { return isShootBtnDown && !Data().IsMagazineEmpty(); }
    /// The status that this weapon's hits build up, with the player table's amount.
    void AddBuildUp(ToEnemyDamage& record, EnemyBuffType kind) const;
    /// The missing unit counts as 0 seconds.
    static float LengthOf(const Handle<AnimUnit>& unit);

    Handle<PlayerInstance> owner;
    /// The muzzle, or that of a mounted part.
    Handle<SceneObject> curFirePoint;
    std::string fireEffectName, fireAudio;
    std::string ammoEffectName;
    Handle<Transform> ammoEffectRoot;
    /// The status that its hits build up.
    EnemyBuffType unnormalBuffType{};
    bool isShootBtnDown = false;
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    // Game seconds.
    double nextFireTime = kNever, lastFireTime = kNever;

private:
    void RefreshPart();
    void OnPartUp(WeaponData& changed);
    void ResolveHit(const RayHit& hit) const;
    void AskForReload();
    void CheckOutOfAmmo() const;

    WeaponDetailType detailType{};
    Handle<SceneObject> firePoint;
    Handle<LineRenderer> fireLineEffect;
    std::vector<WeaponPartRuntime> parts;
    int silencerPart = 0;
    /// A model that hangs directly from the hand while the weapon is equipped.
    Handle<SceneObject> qiangRoot;
    int noiseId = 0;
    Handle<ParticleProxy> fireEffect, ammoEffect;

    std::shared_ptr<WeaponData> data;
    double noiseMakeTime = kNever;
    float diffuseValue = 0;
    int continueShootCount = 0;
    TaskHandle autoReloadHandle = 0;
};

}  // namespace nf
