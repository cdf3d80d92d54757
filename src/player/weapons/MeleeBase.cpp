/*
 * Resolves a melee swing: whom it hits, how hard, and what follows. Attack() collects the enemy
 * parts in the attack's box and casts the aim ray. Parts in the box lead to StrikeEnemies(); only
 * when there are none can the ray lead to StrikeScenery(). StrikeEnemies() hurts an enemy at most
 * once a swing, then settles recovery and landing effects for the swing as a whole. `atkIdx` picks
 * the attack's entry in colliderIndex, rayDistance and effectName. The hit buffers are reused, so
 * their contents last only until the next swing.
 */
#include "player/weapons/MeleeBase.h"

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "engine/core/Fields.h"
#include "framework/LayerTools.h"
#include "framework/PhysicsUtils.h"
#include "framework/audio/AudioCore.h"
#include "level/CameraCore.h"
#include "level/ParticleCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// An exhausted player strikes at half strength.
constexpr float kExhaustedFactor = 0.5f;
/// The charged blow staggers twice as much.
constexpr int kChargedAttack = 3;
/// A blow that is not aimed at a part lands a little above the enemy's centre.
constexpr Vector3 kAboveCentre{0, 0.25f, 0};

}  // namespace

void MeleeBase::Describe(Fields& fields) {
    PlayerWeaponBase::Describe(fields);
    fields.Required("effectName", effectName);
    fields.Required("colliderIndex", colliderIndex);
    fields.Required("rayDistance", rayDistance);
    fields.Optional("hitEnemyAudioName", hitEnemyAudioName);
    fields.Optional("hitWallAudioName", hitWallAudioName);
    fields.Optional("strength", strength);
    fields.Optional("v", v);
    fields.Optional("t", t);
}

void MeleeBase::Validate() {
    PlayerWeaponBase::Validate();
    // The three lists are read with the same index, so three effects for two colliders are
    // refused. An attack without a mark needs an empty string to hold its place.
    if (effectName.size() != colliderIndex.size() || rayDistance.size() != colliderIndex.size()) {
        Fail("effectName, colliderIndex and rayDistance: one of each for every attack");
    }
}

float MeleeBase::GetFinalMeleeSpeed() const {
    return EntryGetter::GetTalentMeleeSpeed() + EntryGetter::GetEquipMeleeSpeed();
}

// Bonuses are added together before they multiply: 100 damage with 0.2 and 0.1 gives 130, not 132.
// Exhaustion, the part's ratio and criticals come later, in StrikeEnemies().
float MeleeBase::GetFinalMeleeDamage() const {
    const EntryGetter::Family family = EntryGetter::FamilyOf(Config().WeaponType);
    const float bonus = EntryGetter::GetBuffMeleeDmgAdd() + EntryGetter::GetEquipAllDmgAdd() + family.equipDmg() +
                        family.talentDmg() + EntryGetter::GetEquipHpLowAtkAdd();
    return static_cast<float>(Data().GetDamage()) * (1 + bonus);
}

// The span looks into hitBuffers and holds only until the next query. Half extents follow the
// collider's scale: a size of 2 at scale 0.5 gives 0.5.
std::span<const Handle<Collider>> MeleeBase::FindPartsInBox(int atkIdx) {
    // The attack gives a collider index, and that gives one of the player's colliders. at() throws
    // if either is out of range; a negative number turns into a huge one and throws too.
    const Handle<BoxCollider>& box = owner->MeleeColliders().at(static_cast<size_t>(colliderIndex.at(atkIdx)));
    const Transform& placed = box->GetTransform();
    const Vector3 halfExtents = placed.WorldScale() * box->Size() * 0.5f;
    const int count = Physics::OverlapBox(box->WorldBounds().Center(), halfExtents, placed.Rotation(),
                                          LayerTools::EnemyPartMask, hitBuffers, Triggers::Include);
    return {hitBuffers.data(), static_cast<size_t>(count)};
}

void MeleeBase::Attack(float atkAdd, int atkIdx) {
    const std::span<const Handle<Collider>> found = FindPartsInBox(atkIdx);
    hitEnemyBuffer.clear();
    // Cast even when the box has found enemies, because StrikeEnemies() needs it to tell which
    // part is aimed at.
    const std::optional<RayHit> aimedAt =
        PhysicsUtils::Raycast(AimRay(), rayDistance.at(atkIdx), LayerTools::AmmoRaycast);
    if (!found.empty()) {
        // With a Stiff of 10, attack 3 staggers by 20 and the others by 10. Exhaustion lowers the
        // damage but not this.
        const float stagger = (atkIdx == kChargedAttack ? 2.0f : 1.0f) * Config().Stiff;
        StrikeEnemies(found, ToEnemyDamage::Gen(GetFinalMeleeDamage() * atkAdd, stagger, 0, 0, 0, Config().ID),
                      aimedAt);
        return;
    }
    // If the ray meets an enemy part that the box did not reach, the swing does nothing.
    if (aimedAt && aimedAt->GetObject().Layer() != LayerTools::EnemyPartLayer) StrikeScenery(*aimedAt, atkIdx);
}

// Works in two ways. With an aimed part, all living or dead enemies in the box are struck and that
// part's ratio scales each blow, but only its owner is hit on the part itself. Without one, an
// enemy is struck only if its eye module reports IsRaycastHitPlayer(); one without an eye module
// is passed over.
void MeleeBase::StrikeEnemies(std::span<const Handle<Collider>> found, const ToEnemyDamage& blow,
                              const std::optional<RayHit>& aimedAt) {
    const float exhaust = PlayerCore::Ins().PlayerAttr().IsExhausted ? kExhaustedFactor : 1;
    Handle<EnemyPart> aimedPart;
    if (aimedAt && aimedAt->GetObject().Layer() == LayerTools::EnemyPartLayer) {
        aimedPart = aimedAt->GetObject().GetComponent<EnemyPart>();
    }
    // A part that belongs to no enemy yet aims nowhere.
    if (aimedPart && !aimedPart->Owner) aimedPart = {};
    bool killed = false, bled = false;
    for (const Handle<Collider>& collider : found) {
        if (!collider) continue;
        const Handle<EnemyPart> part = collider->GetObject().GetComponent<EnemyPart>();
        const Handle<EnemyBase> enemy = part ? part->Owner : Handle<EnemyBase>{};
        if (!enemy || std::ranges::find(hitEnemyBuffer, enemy) != hitEnemyBuffer.end()) continue;
        if (!aimedPart && (!enemy->EyeModule || !enemy->EyeModule->IsRaycastHitPlayer())) continue;
        hitEnemyBuffer.push_back(enemy);
        // A blow at a corpse neither kills nor heals.
        const bool wasAlive = !enemy->IsDead() && enemy->CurHp > 0;

        // A fresh copy for each enemy, since the factors below multiply it in place and would
        // otherwise pile up from one enemy to the next.
        ToEnemyDamage record = blow;
        if (aimedPart) {
            // For 100 damage, an exhausted player and a ratio of 1.5, this gives 100 * 0.5 * 1.5 =
            // 75, before any critical or head factor.
            record.damage *= exhaust * aimedPart->GetPartHurtRatio();
            if (enemy == aimedPart->Owner) {
                RollCritical(record, aimedPart->PartType);
                if (aimedPart->PartType == EnemyPartType::Head) record.damage *= GetFinalHeadDamageAdd();
                record.hitPoint = aimedPart->GetTransform().Position();
                enemy->OnHurt(record, aimedPart, false);
            } else {
                RollCritical(record, EnemyPartType::Body);
                record.hitPoint = enemy->CenterPoint() + kAboveCentre;
                enemy->OnHurt(record, {}, false);
            }
            // The handle is tested again after OnHurt(): an enemy that is gone by then counts
            // neither here nor as a kill below. aimedAt has a value here, since aimedPart was
            // taken from it.
            if (enemy && enemy->CanCiXue()) {
                GenBulletHitBody(aimedAt->point);
                bled = true;
            }
        } else {
            // With nothing aimed at, the ratio is that of the struck enemy's own body.
            record.damage *= exhaust * EnemyPart::GetPartHurtRatioStatic(*enemy, EnemyPartType::Body);
            RollCritical(record, EnemyPartType::Body);
            record.hitPoint = enemy->CenterPoint() + kAboveCentre;
            enemy->OnHurt(record, {}, false);
            if (enemy && enemy->CanCiXue()) bled = true;
        }
        if (wasAlive && enemy && enemy->CurHp <= 0) killed = true;
    }
    if (killed) {
        // Given once a swing, whether it killed one enemy or three.
        if (const float recovery = EntryGetter::GetTalentMeleeKillRecoverHP(); recovery > 0) {
            PlayerCore::Ins().PlayerAttr().RecoverByAss(recovery);
        }
    }
    if (bled) OnBlowLanded();
}

// Runs once for a swing in which some struck enemy passed CanCiXue(); no kill is needed. The sound
// comes from the weapon's position, not from the enemy's.
void MeleeBase::OnBlowLanded() const {
    AudioCore::Ins().Play(hitEnemyAudioName, GetTransform().Position());
    Shake();
    const std::pair<PlayerBuffType, EntryGetter::HitBuff> grants[] = {
        {PlayerBuffType::Equip_MeleeAdd, EntryGetter::GetEquipMeleeAtkAddBuff()},
        {PlayerBuffType::Equip_MeleeMoveSpeedAdd, EntryGetter::GetEquipMeleeSpeedAddBuff()},
    };
    for (const auto& [type, buff] : grants) {
        // A value of zero means that the equipment grants nothing, so no buff is added.
        if (buff.value > 0) PlayerCore::Ins().AddBuff(type, buff.lastTime, buff.value, buff.value);
    }
}

// The order of the tests matters. Damageable objects leave first, with no mark, shake or wall
// sound; an object tagged "NPC" gets no reaction at all; only what remains is treated as a wall.
void MeleeBase::StrikeScenery(const RayHit& hit, int atkIdx) const {
    SceneObject& object = hit.GetObject();
    if (object.GetComponent<IHurtObject>()) {
        TryBreakCrate(object);  // Any other damageable thing shrugs a swing off.
        return;
    }
    if (object.Tag() == "NPC") return;
    // Lifted slightly along the normal, so that the mark does not lie in the surface itself.
    const Vector3 position = hit.point + 0.01f * hit.normal;
    // An attack without a mark of its own still shakes and sounds.
    if (const std::string& mark = effectName.at(atkIdx); !mark.empty()) {
        if (const Handle<ParticleProxy> effect =
                ParticleCore::Ins().LoadParticleAtPointSync(fmt::format("Effect/Weapon/{}", mark), position)) {
            // Turns the mark to face out of the surface; skipped when no effect was loaded.
            effect->GetTransform().SetRotation(LookRotation(hit.normal));
        }
    }
    Shake();
    AudioCore::Ins().Play(hitWallAudioName, position);
}

void MeleeBase::Shake() const {
    CameraCore::Ins().Shake(t, strength, v);
}

}  // namespace nf
