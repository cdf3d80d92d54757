/*
 * Runs the weapons whose sound is a loop. Each update matches the loop to whether the weapon has a
 * record and is streaming, and PreRecycle stops it so that it does not outlast the weapon's use. A
 * thrower's Shoot sweeps a sphere along the aim ray and strikes an enemy at most once a sweep.
 */
#include "player/weapons/ThrowerBase.h"

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "engine/core/Fields.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {
namespace {

/// Starts the loop while `running`, and stops it otherwise.
void KeepLoop(Handle<AudioSourceProxy>& loop, bool running, const std::string& name, Transform& at) {
    // Called on each update, so a loop that is already held is left to play on and not started
    // again.
    if (running) {
        if (!loop) loop = AudioCore::Ins().Play(name, at, AudioFlag::Loop);
        return;
    }
    // The handle is cleared as well, since a held one would keep the next running call from
    // starting the loop.
    if (loop) loop->Stop(true);
    loop = {};
}

}  // namespace

// One array for all throwers: Shoot fills it and reads it within the same call, so its contents
// mean nothing afterwards.
std::array<RayHit, ThrowerBase::kMaxHits> ThrowerBase::buffers;

void ThrowerBase::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Optional("fireEffect2", fireEffect2);
}

void ThrowerBase::PreRecycle() {
    PlayerWeaponBase::PreRecycle();
    KeepLoop(loop, false, fireAudio, GetTransform());
}

void ThrowerBase::Shoot(bool) {
    const int count =
        Physics::SphereCast(AimRay(), kJetRadius, GetFinalShootDistance(), LayerTools::AmmoRaycast, buffers);
    MakeShotNoise();
    enemyHitBuffer.clear();
    bool struck = false;
    for (int i = 0; i < count; ++i) {
        if (!buffers[i].collider) continue;
        SceneObject& object = buffers[i].GetObject();
        if (const Handle<EnemyPart> part = object.GetComponent<EnemyPart>()) {
            const Handle<EnemyBase> enemy = part->Owner;
            // The sweep can touch several parts of one enemy; the first part that gets through the
            // checks takes the strike.
            if (!enemy || std::ranges::find(enemyHitBuffer, enemy) != enemyHitBuffer.end()) continue;
            // An enemy without an eye module, or whose eye does not report a hit on the player, is
            // passed over although the sphere touched it.
            if (!enemy->EyeModule || !enemy->EyeModule->IsRaycastHitPlayer()) continue;
            enemyHitBuffer.push_back(enemy);
            Strike(*part, part->GetTransform().Position(), HitReport::Always);
            struck = true;
        } else {
            TryBreakCrate(object);
        }
    }
    if (struck) TryAddBuffWhenHit();
}

void ThrowerBase::OnUpdate(float dt) {
    PlayerWeaponBase::OnUpdate(dt);
    const bool running = Record() && IsStreaming();
    if (fireEffect2) {
        if (running && curFirePoint) fireEffect2->GetTransform().SetPosition(curFirePoint->GetTransform().Position());
        fireEffect2->SetActive(running);
    }
    KeepLoop(loop, running, fireAudio, GetTransform());
}

void Gatling::PreRecycle() {
    PlayerWeaponBase::PreRecycle();
    KeepLoop(loop, false, fireAudio, GetTransform());
}

void Gatling::OnUpdate(float dt) {
    PlayerWeaponBase::OnUpdate(dt);
    KeepLoop(loop, Record() && IsStreaming(), fireAudio, GetTransform());
}

}  // namespace nf
