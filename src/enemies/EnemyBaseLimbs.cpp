/*
 * Severs arms and legs, bursts heads, and puts the body back together for another life.
 * HandleBrokenArmLeg decides whether a hit takes something off and returns its type, or UnKnow for
 * nothing. Sever and HeadBoom carry this out and record the loss in lostLimbs, which HasLost
 * searches. RestoreBrokenParts undoes the visible changes and clears the record, so a new kind of
 * change to the body needs its reversal there.
 */
#include "config/WeaponRecords.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "framework/SettingCore.h"
#include "framework/audio/AudioCore.h"
#include "level/ParticleCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

namespace {

/// Real seconds for which the wound's effect shows.
constexpr float kBloomSeconds = 5;
/// Game seconds for which a severed limb lies about.
constexpr float kLimbSeconds = 10;

Task HideLater(Handle<SceneObject> effect) {
    co_await Seconds(kBloomSeconds);
    // The effect may have been destroyed during the wait, so the handle is tested again.
    if (effect) effect->SetActive(false);
}

}  // namespace

bool EnemyBase::HasLost(EnemyPartType limb, EnemyPartDirection dir) const {
    return std::ranges::any_of(lostLimbs, [&](const auto& lost) {
        // None stands for either side: a lost left arm answers a query for Arm with None, but not
        // one for the right arm.
        return lost.first == limb && (dir == EnemyPartDirection::None || lost.second == dir);
    });
}

const EnemyBrokenPart* EnemyBase::GetBrokenPart(EnemyPartType type, EnemyPartDirection dir) const {
    for (const EnemyBrokenPart& entry : brokenParts) {
        // Entries without a piece are passed over, so callers may use brokenPart of the result
        // without a test.
        if (entry.type == type && entry.dir == dir && entry.brokenPart) return &entry;
    }
    return nullptr;
}

EnemyPartType EnemyBase::HandleBrokenArmLeg(const EnemyPart& part, double finalDamage, const WeaponConfig& weapon) {
    const EnemyPartType type = part.PartType;
    const bool limb = type == EnemyPartType::Arm || type == EnemyPartType::Leg;
    // A killing hit severs the limb it strikes without a roll, even if another was lost before.
    // The damage is compared before the amputation bonus, which OnHurt adds only after this
    // returns.
    if (CurHp - finalDamage <= 0) {
        if (limb) {
            const EnemyBrokenPart* entry = GetBrokenPart(type, part.partDir);
            if (!entry) return EnemyPartType::UnKnow;
            Sever(*entry);
            return type;
        }
        if (type == EnemyPartType::Head && GetBrokenPart(EnemyPartType::Head, part.partDir)) {
            HeadBoom();
            if (const auto& player = PlayerCore::Ins().Player()) player->PlayVocal("Baotoujisha1");
            return EnemyPartType::Head;
        }
        return EnemyPartType::UnKnow;
    }
    // A hit that is survived can sever only while nothing has been lost in this life, and never
    // takes the head.
    if (ArmLegBroked || !limb) return EnemyPartType::UnKnow;
    const EnemyBrokenPart* entry = GetBrokenPart(type, part.partDir);
    // With an Amputation of 0.3, a roll of 0.2 severs and one of 0.5 does not.
    if (!entry || Random::Shared().Value() > weapon.Amputation) return EnemyPartType::UnKnow;
    Sever(*entry);
    return type;
}

void EnemyBase::Sever(const EnemyBrokenPart& limb) {
    lostLimbs.emplace_back(limb.type, limb.dir);
    for (const EnemyBrokenPart& entry : brokenParts) {
        // Goes through the whole list because several entries may share a type and side, each with
        // its own effect.
        if (entry.type != limb.type || entry.dir != limb.dir || !entry.bloomEffect) continue;
        entry.bloomEffect->SetActive(true);
        bloomTimers.push_back(Scheduler::Start(HideLater(entry.bloomEffect), TaskStage::RealTime));
    }
    // A copy falls; the limb on the body goes with the bone that carries it.
    SceneObject& piece = *limb.brokenPart;
    const Handle<SceneObject> fallen = piece.Clone();
    // Detached first, so that the position and rotation set below are in world space and the piece
    // no longer moves with the body.
    fallen->SetParent(nullptr);
    fallen->GetTransform().SetPosition(piece.GetTransform().Position());
    fallen->GetTransform().SetRotation(piece.GetTransform().Rotation());
    fallen->SetActive(true);
    if (const auto body = fallen->GetComponent<RigidBody>()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    fallen->Destroy(kLimbSeconds);
    // Hiding the parent hides everything beneath it, including the original piece, which is why
    // the copy was detached from it.
    if (const auto holder = piece.GetTransform().ParentTransform()) holder->GetObject().SetActive(false);
}

void EnemyBase::HeadBoom() {
    const EnemyBrokenPart* head = GetBrokenPart(EnemyPartType::Head, EnemyPartDirection::None);
    if (!head || SettingCore::Ins().GetPeacefulMode()) return;
    lostLimbs.emplace_back(EnemyPartType::Head, EnemyPartDirection::None);
    // Without a first part to place the burst at, the enemy's centre serves.
    const Vector3 at =
        enemyParts.empty() || !enemyParts.front() ? CenterPoint() : enemyParts.front()->GetTransform().Position();
    ParticleCore::Ins().LoadParticleAtPointSync("Effect/EnemyEffect/Head_Boom", at);
    head->brokenPart->SetActive(false);
    const auto ctrl = PlayerCore::Ins().PlayerCtrl();
    if (!ctrl || !ctrl->IsInTimeline()) AudioCore::Ins().Play("Guaiwubaotou", at);
}

void EnemyBase::RestoreBrokenParts() {
    // Stopped first, or a timer from the last life could cut short the effect of a fresh wound.
    for (const TaskHandle timer : bloomTimers) Scheduler::Stop(timer);
    bloomTimers.clear();
    for (const EnemyBrokenPart& entry : brokenParts) {
        if (entry.brokenPart) {
            Transform* holder = entry.brokenPart->GetTransform().ParentTransform();
            // Mirrors how each was hidden: a head was switched off itself, a limb through its
            // parent.
            if (entry.type == EnemyPartType::Head || !holder) {
                entry.brokenPart->SetActive(true);
            } else {
                holder->GetObject().SetActive(true);
            }
        }
        if (entry.bloomEffect) entry.bloomEffect->SetActive(false);
    }
    // A standHeight of zero or less is not applied, so the mover keeps the height it has.
    if (MoveModule && standHeight > 0) MoveModule->Mover().SetHeight(standHeight);
    lostLimbs.clear();
    ArmLegBroked = false;
}

}  // namespace nf
