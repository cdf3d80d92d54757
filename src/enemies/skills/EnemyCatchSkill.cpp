#include "enemies/skills/EnemyCatchSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr int kGrabStage = 1;
constexpr float kDropActionFade = 0.1f;
/// What ZhenZi's bite costs itself.
constexpr double kSelfBite = 2;
constexpr const char* kBiteSound = "Nvgui";

/// The cutscene of the grab that holds the player.
struct HeldBy {
    Handle<TimelineBase> cutscene;
};

/// While a grab's cutscene runs, its blow has not landed yet: a second grab would reckon with life that the player no
/// longer has, and could leave him standing at none.
bool PlayerHeld() {
    const Handle<TimelineBase>& cutscene = Engine::Get<HeldBy>().cutscene;
    return cutscene && cutscene == TimelineBase::CurPlayingTimeline();
}

/// A seized player can do nothing about it, nor can a grab reach one who is gone, or one whom another grab holds.
bool CannotGrab(const EnemyBase& enemy) {
    return PlayerCore::Ins().IsPlayerDead() || !PlayerCore::Ins().Player() || LoadingUI::IsOpen() || enemy.IsPause() ||
           PlayerHeld();
}

/// The share of a blow that the player's armour lets through, as a grab reckons it.
float ArmourShare() {
    const float armour = PlayerCore::Ins().PlayerAttr().Armor;
    const float base = PlayerCore::Ins().Player()->BaseArmor();
    return armour + base > 0 ? 1 - armour / (base + armour) : 1;
}

}  // namespace

void EnemyCatchSkill::Describe(Fields& fields) {
    EnemyAttackSkill::Describe(fields);
    fields.Optional("colliderName", colliderName);
}

void EnemyCatchSkill::OnStageEnter(const EnemySkillStage&) {
    if (CurStageIndex() == kGrabStage) {
        DetectWith(colliderName, EnemyDynamicATKCollider::HitCallback(this, &EnemyCatchSkill::OnCatchPlayer));
    }
}

void EnemyCatchSkill::OnStageEnd(const EnemySkillStage&) {
    if (CurStageIndex() == kGrabStage) EndDetect();
}

HurtPlayerResult EnemyCatchSkill::OnCatchPlayer(EnemyHitPlayerType, EnemyHurtPlayerFlag) {
    // The guard does not help against a grab, so the kind of touch does not matter.
    if (!owner || CannotGrab(*owner)) return HurtPlayerResult::Miss;
    CatchHold hold{.damage = GetDamageValue()};
    hold.damage.effectType = HurtEffectType();
    hold.damage.canDefence = false;
    hold.damage.damage *= ArmourShare();
    hold.kills = PlayerCore::Ins().PlayerAttr().CanKill(hold.damage.damage);

    const Handle<EnemyBase> enemy = owner;
    // Ends the window too: one release grabs once.
    enemy->SkillModule->BreakEnd();
    PlayerCore::Ins().Player()->Player_None(kDropActionFade);
    Engine::Get<HeldBy>().cutscene =
        TimelineCore::Ins().PlayEnemyZhuaQu(enemy, hold.kills, {this, [this, hold] { FinishCatch(hold); }});
    return hold.kills ? HurtPlayerResult::HitDie : HurtPlayerResult::Hit;
}

void EnemyCatchSkill::FinishCatch(CatchHold hold) {
    PlayerCore& core = PlayerCore::Ins();
    const Handle<PlayerInstance> player = core.Player();
    if (!player) return;
    core.PlayerAttr().ChangeHP(-hold.damage.damage);
    if (owner) {
        const Vector3 toEnemy = Flat(owner->GetTransform().Position() - player->GetTransform().Position());
        if (Normalized(toEnemy) != Vector3(0)) player->GetTransform().SetRotation(LookRotation(Normalized(toEnemy)));
    }
    if (const auto ctrl = core.PlayerCtrl()) ctrl->SetYawInput(0);

    if (!hold.kills) {
        if (owner && owner->IsFighting()) owner->FightState->TryConfront();
        return;
    }
    if (ExemptOnlyAtZero() && core.PlayerAttr().Hp > 0) return;
    if (!player->TryCheatDeath()) player->Dead_Action(true);
}

void HuShiCatchSkill::OnReceiveDamageEvent(bool start, const std::string& name) {
    if (!start) {
        EndDetect();
        return;
    }
    DetectWith(name, EnemyDynamicATKCollider::HitCallback(this, &EnemyCatchSkill::OnCatchPlayer));
}

void ZhenZiCatchSkill::Describe(Fields& fields) {
    EnemyRushAttackSkill::Describe(fields);
    fields.Optional("colliderName", colliderName);
}

void ZhenZiCatchSkill::OnRelease(int index) {
    EnemyRushAttackSkill::OnRelease(index);
    DetectWith(colliderName, EnemyDynamicATKCollider::HitCallback(this, &ZhenZiCatchSkill::OnCatchPlayer));
}

void ZhenZiCatchSkill::OnBreak() {
    EnemyRushAttackSkill::OnBreak();
    EndDetect();
}

HurtPlayerResult ZhenZiCatchSkill::OnCatchPlayer(EnemyHitPlayerType, EnemyHurtPlayerFlag) {
    if (!owner || CannotGrab(*owner)) return HurtPlayerResult::Miss;
    ToPlayerDamage damage = GetDamageValue();
    // The player's own intake takes its armour off again.
    damage.damage *= ArmourShare();
    damage.effectType = HurtPlayerEffectType::ZhenZi;
    damage.canDefence = false;
    const Handle<EnemyBase> enemy = owner;
    enemy->SkillModule->BreakEnd();
    PlayerCore::Ins().Player()->GetDamaged(damage);
    enemy->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::SelfDamage, kSelfBite));
    AudioCore::Ins().PlayUI(kBiteSound);
    return HurtPlayerResult::Hit;
}

}  // namespace nf
