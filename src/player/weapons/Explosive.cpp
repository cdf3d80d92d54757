/*
 * Turns a bullet's impact or a rocket's flight into a blast. RPG::Shoot() takes a pooled missile,
 * places it at the camera and calls Fire(); OnUpdate() then moves it until a ray finds something,
 * and Boom() hurts what was struck before the blast spreads. DesertEagle_1 has no projectile and
 * bursts straight from the bullet's hit. Both paths share Blast() and its `struck` list, which
 * must hold the directly hit enemy before the call, or that enemy would be hurt again. OnEnd()
 * closes a flight and gives the missile back to the pool.
 */
#include "player/weapons/Explosive.h"

#include <array>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "framework/LayerTools.h"
#include "framework/PhysicsUtils.h"
#include "framework/ResSandbox.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/ParticleCore.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

constexpr auto kBoomAudio = "Huojiandanbaozha";
constexpr auto kFlightAudio = "Huojiandanfeixing";
constexpr auto kMissile = "Prefab/Weapons/RPGMissle";
constexpr int kRocketNoise = 10011;
constexpr float kMaxFlightSeconds = 10;
/// Off the surface that it struck, so that the flash is not inside it.
constexpr float kStandOff = 0.07f;
// Limits colliders, not enemies: an enemy with five parts in reach can fill five of the 32 places.
constexpr size_t kMaxBlastColliders = 32;

}  // namespace

// `struck` is read and added to: enemies already in it are passed over, and those hurt here join
// it. Five parts of one enemy therefore cause one OnHurt(), with the record made for the part
// found first. The result speaks only of enemies hurt by this call, so callers keep their own flag
// for a direct hit.
bool Blast(const PlayerWeaponBase& weapon, Vector3 center, float radius, std::vector<Handle<EnemyBase>>& struck) {
    std::array<Handle<Collider>, kMaxBlastColliders> found;
    const int count = Physics::OverlapSphere(center, radius, LayerTools::AmmoRaycast, found);
    bool anyStruck = false;
    for (int i = 0; i < count; ++i) {
        if (!found[i]) continue;
        SceneObject& object = found[i]->GetObject();
        if (const Handle<EnemyPart> part = object.GetComponent<EnemyPart>()) {
            const Handle<EnemyBase> enemy = part->Owner;
            if (!enemy || enemy->IsDead() || std::ranges::find(struck, enemy) != struck.end()) continue;
            struck.push_back(enemy);
            part->OnHurt(weapon.GenExplosion(part->PartType));
            anyStruck = true;
        } else {
            PlayerWeaponBase::TryBreakCrate(object);
        }
    }
    return anyStruck;
}

void DesertEagle_1::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Optional("boomRadius", boomRadius);
}

void DesertEagle_1::TryAmmoBoom(const RayHit& hit) {
    std::vector<Handle<EnemyBase>> struck;
    bool anyStruck = false;
    SceneObject& object = hit.GetObject();
    if (object.Layer() == LayerTools::EnemyPartLayer) {
        if (const Handle<EnemyPart> part = object.GetComponent<EnemyPart>(); part && part->Owner) {
            struck.push_back(part->Owner);  // The bullet has hurt it already.
            anyStruck = true;
        }
    } else {
        TryBreakCrate(object);
    }
    const Vector3 normal = Normalized(hit.normal);
    // Only the flash is moved off the surface; the sound and the blast stay at the point of
    // impact.
    const Vector3 center = hit.point + 0.08f * normal;
    ParticleCore::Ins().LoadParticleAtPointSync("Effect/Weapon/DesertEagle1Boom", center);
    AudioCore::Ins().Play(kBoomAudio, hit.point);
    if (Blast(*this, hit.point, boomRadius, struck)) anyStruck = true;
    // Tried once for a burst, however many enemies it reached, and the direct hit alone is enough.
    if (anyStruck) TryAddBuffWhenHit();
}

void RPG::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Optional("originRPGRender", originRPGRender);
}

void RPG::Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) {
    PlayerWeaponBase::Init(std::move(record), std::move(player));
    // Data() is read only after the base has been given the record. A launcher with an empty
    // magazine comes out without its rocket.
    if (originRPGRender) originRPGRender->SetActive(Data().magazine != 0);
}

// The rocket shows from the start of the reload. BreakReload() then goes by the magazine, so a
// reload cut short at zero hides it again.
void RPG::StartReload() {
    if (originRPGRender) originRPGRender->SetActive(true);
}

void RPG::BreakReload() {
    if (originRPGRender) originRPGRender->SetActive(Data().magazine > 0);
}

void RPG::Shoot(bool) {
    if (originRPGRender) originRPGRender->SetActive(false);
    const Transform& camera = CameraCore::Ins().EvCamera()->GetTransform();
    // The sound, muzzle effect and noise below do not depend on this: they follow even if no
    // missile could be loaded.
    if (const Handle<RPGMissle> missile = ResSandbox::Current()->LoadObjectSyncWithPool<RPGMissle>(kMissile, false)) {
        missile->GetTransform().SetPosition(camera.Position());
        missile->GetTransform().SetRotation(camera.Rotation());
        missile->Fire(Record(), Handle<RPG>(this));
    }
    AudioCore::Ins().Play(fireAudio, PlayerCore::Ins().GetPlayerAimPos());
    if (!fireEffectName.empty() && curFirePoint) {
        const Transform& muzzle = curFirePoint->GetTransform();
        ParticleCore::Ins().LoadParticleAtPointSync(fmt::format("Effect/Weapon/{}", fireEffectName), muzzle.Position(),
                                                    muzzle.Euler());
    }
    MakeShotNoise();
}

void RPGMissle::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("boomRadius", boomRadius);
    fields.Optional("flySpeed", flySpeed);
}

// A pooled missile still has the values of its last flight, so the time, direction and sound are
// set anew. The direction is fixed here, and turning the camera later does not steer the rocket.
void RPGMissle::Fire(std::shared_ptr<WeaponData> record, Handle<RPG> rpg) {
    launcher = std::move(rpg);
    GetObject().SetActive(true);
    data = std::move(record);
    flyTime = 0;
    fired = true;
    const Transform& camera = CameraCore::Ins().EvCamera()->GetTransform();
    trueDir = camera.Forward();
    GetTransform().SetRotation(LookRotation(trueDir));
    flightSound = AudioCore::Ins().Play(kFlightAudio, GetTransform(), AudioFlag::Loop);
}

void RPGMissle::OnUpdate(float dt) {
    if (!fired) return;
    flyTime += dt;
    // Running out of time or the player's death ends the flight without a burst. At the default 25
    // metres a second, the limit comes after about 250 metres.
    if (flyTime > kMaxFlightSeconds || PlayerCore::Ins().IsPlayerDead()) {
        OnEnd();
        return;
    }
    const float step = dt * flySpeed;
    const Vector3 position = GetTransform().Position();
    // The ray is as long as this frame's move, so a thin target between two positions is not
    // skipped. With dt 0.02 and speed 25, it looks 0.5 ahead and the missile moves 0.5 if the way
    // is clear.
    if (const std::optional<RayHit> hit = PhysicsUtils::Raycast(position, trueDir, step, LayerTools::AmmoRaycast)) {
        // Must come before Boom(), which takes the centre of the blast from the missile's
        // position.
        GetTransform().SetPosition(hit->point + kStandOff * hit->normal);
        Boom(hit->GetObject());
        return;
    }
    GetTransform().SetPosition(position + trueDir * step);
}

void RPGMissle::Boom(SceneObject& struckObject) {
    std::vector<Handle<EnemyBase>> struck;
    bool anyStruck = false;
    // The damage comes from the launcher, so without one the missile goes away with no burst.
    if (!launcher) {
        OnEnd();
        return;
    }
    const RPG& rpg = *launcher;
    if (struckObject.Layer() == LayerTools::EnemyPartLayer) {
        if (const Handle<EnemyPart> part = struckObject.GetComponent<EnemyPart>(); part && part->Owner) {
            // A direct hit uses the same explosion record as the blast, but a head multiplies it
            // here: 200 with a factor of 1.5 gives 300. Blast() has no such step.
            ToEnemyDamage record = rpg.GenExplosion(part->PartType);
            // The row's own factor: armour's head bonus does not reach a rocket.
            if (part->PartType == EnemyPartType::Head) record.damage *= rpg.Config().HeadshotDamage;
            record.hitPoint = part->GetTransform().Position();
            struck.push_back(part->Owner);
            part->OnHurt(record);
            anyStruck = true;
        }
    } else {
        PlayerWeaponBase::TryBreakCrate(struckObject);
    }
    const Vector3 center = GetTransform().Position();
    ParticleCore::Ins().LoadParticleAtPointSync("Effect/Weapon/RPGBoom", center);
    LevelCore::Ins().MakeNoise(kRocketNoise, center);
    AudioCore::Ins().Play(kBoomAudio, center);
    if (Blast(rpg, center, boomRadius, struck)) anyStruck = true;
    if (anyStruck) rpg.TryAddBuffWhenHit();
    OnEnd();
}

// Every ending passes through here. Clearing `fired` keeps OnUpdate() from moving the missile
// until the next Fire().
void RPGMissle::OnEnd() {
    fired = false;
    if (flightSound) flightSound->Stop(true);
    flightSound = {};
    ResSandbox::RecycleObject(GetObject());
}

}  // namespace nf
