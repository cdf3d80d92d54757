/*
 * Throws a bottle in two parts: JiuPing runs the hand's side as a scheduled task, and JiuPingAmmo
 * flies on its own once released. SingleShoot() starts Throw(), which plays the swing, waits, has
 * Shoot() send off a pooled bottle, lets the swing finish and changes weapon through
 * ForceUnload(). `handle` tells whether a throw is running, and the weapon object's active flag
 * whether the bottle has left the hand; EndShooting() needs both. In flight, the bottle reads
 * speed and damage from its thrower.
 */
#include "player/weapons/JiuPing.h"

#include "enemies/EnemyPart.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "framework/AssetMgr.h"
#include "framework/LayerTools.h"
#include "framework/PhysicsUtils.h"
#include "framework/audio/AudioCore.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/ParticleCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "services/TalentCore.h"

namespace nf {
namespace {

constexpr auto kBottle = "Prefab/Weapons/JiuPingAmmo";
constexpr int kShatterNoise = 10004, kLongShatterNoise = 10017;
constexpr float kAimReach = 100;
constexpr float kStandOff = 0.07f;

}  // namespace

void JiuPing::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Optional("flySpeed", flySpeed);
}

void JiuPing::Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) {
    // Shoot() hides this object, so an instance that is used again has to be shown first.
    GetObject().SetActive(true);
    PlayerWeaponBase::Init(std::move(record), std::move(player));
}

void JiuPing::SingleShoot() {
    if (Scheduler::IsRunning(handle) || Data().magazine <= 0) return;
    handle = Scheduler::Start(Throw());
}

Task JiuPing::Throw() {
    // Taken at the start of the swing, not at the release 0.455 seconds later, so turning the
    // camera in between does not change the throw.
    direction = CameraCore::Ins().EvCamera()->GetTransform().Forward();
    isShooting = true;
    const Handle<AnimUnit> swing = owner->AnimModule().PlayPlayerAnim(AnimKey::Fire, 0.1f, AnimModuleBase::kRestart);
    co_await Seconds(kReleaseSeconds);
    Shoot(true);
    while (swing && !swing->PlayOver()) co_await NextFrame();
    isShooting = false;
    handle = 0;  // Bringing the last weapon back ends the fire action, whose EndShooting() must not see a throw.
    ForceUnload();
}

void JiuPing::Shoot(bool) {
    if (const Handle<JiuPingAmmo> bottle = AssetMgr::LoadObjectSyncWithPool<JiuPingAmmo>(kBottle, false)) {
        bottle->GetObject().SetActive(true);
        if (curFirePoint) bottle->GetTransform().SetPosition(curFirePoint->GetTransform().Position());
        bottle->Fire(Handle<JiuPing>(this), direction);
    }
    Data().ReduceMagazine();
    GetObject().SetActive(false);  // It has left the hand.
}

// Stopped before the release, the object is still active and the weapon stays. After it, the
// object is hidden, and the weapon change that Throw() can no longer reach is made here.
void JiuPing::EndShooting() {
    isShootBtnDown = false;
    isShooting = false;
    if (!Scheduler::IsRunning(handle)) return;
    Scheduler::Stop(handle);
    handle = 0;
    if (!GetObject().IsActiveSelf()) ForceUnload();
}

void JiuPing::ForceUnload() {
    if (!owner) return;
    // With no earlier weapon to bring back, the hands are left empty.
    if (const Handle<PlayerWeaponBase>& last = owner->LastWeapon()) {
        owner->LoadWeaponInstance(last->Config().ID);
        return;
    }
    owner->Player_None(PlayerActionBase::kIdleFadeSeconds);
    owner->ForceUnloadWeapon();
}

// The bottle starts at the hand but is meant for the crosshair, so a ray from the camera finds the
// aimed point and the flight runs from the bottle to it. If nothing is within 100, the point 100
// ahead serves. The bottle must be in position before this call, as Shoot() sees to.
void JiuPingAmmo::Fire(Handle<JiuPing> thrower, Vector3 dir) {
    owner = std::move(thrower);
    data = owner->Record();
    timeRelease = 0;
    const Vector3 camera = CameraCore::Ins().EvCamera()->GetTransform().Position();
    const std::optional<RayHit> aimed = PhysicsUtils::Raycast(camera, dir, kAimReach, LayerTools::AmmoRaycast);
    const Vector3 target = aimed ? aimed->point : camera + dir * kAimReach;
    trueDir = Normalized(target - GetTransform().Position());
}

void JiuPingAmmo::OnUpdate(float dt) {
    // Empty before the first throw and after shattering, so a bottle in the pool does not move.
    if (!owner) return;
    timeRelease += dt;
    // A bottle that meets nothing still shatters, noise included: after about 200 metres at the
    // default speed.
    if (timeRelease >= kMaxFlightSeconds) {
        OnEnd();
        return;
    }
    const float step = dt * owner->FlySpeed();
    const Vector3 position = GetTransform().Position();
    const std::optional<RayHit> hit = PhysicsUtils::Raycast(position, trueDir, step, LayerTools::AmmoRaycast);
    if (!hit) {
        GetTransform().SetPosition(position + trueDir * step);
        return;
    }
    GetTransform().SetPosition(hit->point + kStandOff * hit->normal);
    if (hit->GetObject().Layer() == LayerTools::EnemyPartLayer) {
        if (const Handle<EnemyPart> part = hit->GetObject().GetComponent<EnemyPart>(); part && part->Owner) {
            ToEnemyDamage record = owner->GenDamage();
            // The part scales the weapon's damage: 30 with a ratio of 2 gives 60.
            record.damage *= part->GetPartHurtRatio();
            part->OnHurt(record);
        }
    }
    OnEnd();
}

void JiuPingAmmo::OnEnd() {
    // Copied because the noise is made after the object has gone back to the pool.
    const Vector3 position = GetTransform().Position();
    AudioCore::Ins().Play("Jiupingsuilie", position);
    ParticleCore::Ins().LoadParticleAtPointSync("Effect/Weapon/AmmoEffect_JiuPing", position, GetTransform().Euler());
    owner = {};
    AssetMgr::RecycleObject(GetObject());
    const bool longer = TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::JiuPinNoiseTime);
    LevelCore::Ins().MakeNoise(longer ? kLongShatterNoise : kShatterNoise, position);
}

}  // namespace nf
