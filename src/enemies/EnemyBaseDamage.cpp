/*
 * Takes a hit on an enemy from raw damage to its consequences, and builds the damage that the
 * enemy's own skills deal to the player. OnHurt is the centre: it settles the amount, severs
 * limbs, shows the number, lowers health, rouses the enemy, and then either starts the death or
 * goes on to limb loss, ice, abnormal effects and stagger. The order matters, because several of
 * these steps can kill, pause or paralyse the enemy, so its condition is tested again between
 * them. A shattering block of ice comes back into OnHurt as a second hit.
 */
#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemySkillBase.h"
#include "enemies/states/EnemyStateFight.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Template.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/ResPath.h"
#include "ingame_ui/GameUIHurtFly.h"
#include "level/ParticleCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"

namespace nf {

namespace {

/// Game seconds between two knock-downs, unless a parry forces one.
constexpr double kKnockDownProtect = 10;

}  // namespace

double EnemyBase::GetFinalDamage(const ToEnemyDamage& damage) const {
    if (damage.specialDamage == SpecialDamage::AssDead || damage.specialDamage == SpecialDamage::Suicide) {
        // One more than the health left, so the hit kills whatever its nominal damage: at 50
        // health it deals 51.
        return CurHp + 1;
    }
    double final = damage.damage;
    const float perStatus = EntryGetter::GetEquipEnemyUnnormalCountAdd();
    if (perStatus > 0) {
        // Grows with the number of abnormal buffs: at 0.1 per buff and two buffs, 100 damage
        // becomes 120. With no buffs the factor is 1.
        final *= perStatus * static_cast<float>(BuffModule->GetAbnormalBuffCount()) + 1.0f;
    }
    return final;
}

void EnemyBase::OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part, bool forceDamage) {
    if (cullPause || IsDead()) return;
    // A forced hit keeps its amount as given. The ice shatter relies on this, since its damage
    // comes from a hit that already had the bonus.
    double final = forceDamage ? damage.damage : GetFinalDamage(damage);

    // What this hit severs, and what of that is the first loss of its life, which alone costs hit points and reacts.
    EnemyPartType severed = EnemyPartType::UnKnow, firstLoss = EnemyPartType::UnKnow;
    if (damage.WeaponID > 0 && part) {
        // Read before the flag is set below, so the extra damage is charged once per life. With
        // 1000 maximum health and an AmputationDamage of 0.1, the first loss adds 100.
        const bool first = !ArmLegBroked;
        if (const WeaponConfig* weapon = CfgCore::Configs().TbWeaponConfig.GetOrDefault(damage.WeaponID)) {
            severed = HandleBrokenArmLeg(*part, final, *weapon);
            if (first && severed != EnemyPartType::UnKnow) {
                final += CurHpMax * weapon->AmputationDamage;
                ArmLegBroked = true;
                firstLoss = severed;
            }
        }
    }

    HandleHurtFly(damage, final, part, severed != EnemyPartType::UnKnow);
    // Sent before health is clamped, as a share of maximum health: 50 damage to an enemy with 200
    // gives 0.25. An overkill can send more than 1.
    EventTool::Send(EventKey::OnEnemyHurt, Handle<EnemyBase>(this), static_cast<float>(final / CurHpMax));
    CurHp = std::max(CurHp - final, 0.0);
    ForceBother(EnterFightWay::BeAttacked);
    if (FightState) FightState->TryBreakConfront();

    if (CurHp <= 0) {
        // A point with lockHp1 holds the enemy at 1 health, and the hit then goes on to the
        // reactions below like one that was survived.
        if (enemyPoint && enemyPoint->lockHp1) {
            CurHp = 1;
        } else {
            Die(damage, part, severed != EnemyPartType::UnKnow);
            return;
        }
    }

    ReactToLoss(firstLoss);
    TryShatterIce(final);
    // The shatter's own hit may have killed it.
    if (IsDead()) return;

    const EnemySpecialStatus status = SpecialStatus();
    // From here on a hit brings only reactions. A paused enemy, or one being born or switching,
    // has already lost its health and takes none of them.
    if (pauseCount > 0 || cullPause || status == EnemySpecialStatus::Born || status == EnemySpecialStatus::Switching) {
        return;
    }
    BuffModule->OnAbnormalHurt(damage, final);
    if (IsDead()) return;

    // The status is asked for again instead of reusing the copy above, because the abnormal
    // effects just handled may have changed it.
    if (pauseCount > 0 || cullPause || SpecialStatus() == EnemySpecialStatus::Paralysis) return;
    if (IsFighting() &&
        (SpecialStatus() == EnemySpecialStatus::StiffDown || SpecialStatus() == EnemySpecialStatus::Stiff)) {
        return;
    }
    Stagger(damage);
}

void EnemyBase::Die(const ToEnemyDamage& damage, const Handle<EnemyPart>& part, bool severed) {
    OnFinalDamageToEnemy(damage, part);
    if (damage.specialDamage != SpecialDamage::AssDead) {
        if (const auto& player = PlayerCore::Ins().Player()) player->PlayVocal("Jishaguaiwu1");
    }
    // Both fields must be set before the death task starts, since the drop request is filled from
    // them.
    IsWeakDead = severed || (part && part->PartType == EnemyPartType::Head);
    DeadWeaponID = damage.WeaponID;
    // Stopped by a reset, and by nothing else: not with any of the states' routines.
    Scheduler::Start(OnDead(damage.specialDamage), TaskOptions{.tag = deathTag});
}

void EnemyBase::ReactToLoss(EnemyPartType limb) {
    if (limb != EnemyPartType::Arm && limb != EnemyPartType::Leg) return;
    // Severing still applies to an enemy that is not fighting (one that is being assassinated); the reactions need the
    // fight state and the skill module.
    BreakSkill();
    // The lowered height applies outside a fight too, and lasts until RestoreBrokenParts puts the
    // standing height back.
    if (limb == EnemyPartType::Leg) MoveModule->Mover().SetHeight(brokenLegHeight);
    if (!FightState || !IsFighting()) return;
    if (limb == EnemyPartType::Arm) FightState->HandleStiff();
    if (limb == EnemyPartType::Leg) FightState->HandleSwitch();
}

void EnemyBase::TryShatterIce(double finalDamage) {
    const auto ice = BuffModule->GetBuff(EnemyBuffType::Ice);
    if (!ice || ice->IsInProtectTime()) return;
    // Must go before the nested OnHurt below, which comes through here again: with the buff still
    // in place, the shatter could set itself off without end.
    BuffModule->ForceRemoveBuff(EnemyBuffType::Ice);
    if (IsDead()) return;
    ParticleCore::Ins().LoadParticleAtPointSync("Effect/EnemyEffect/EnemyIceBoom", CenterPoint());
    const float share = CfgCore::Configs().TbPlayerConfig.Get(1).MonsterIceDamage;
    // With a share of 0.5, a hit of 200 adds a second one of 100. No part is passed, so the second
    // hit cannot sever anything.
    OnHurt(ToEnemyDamage{.damage = finalDamage * share}, nullptr, true);
}

void EnemyBase::Stagger(const ToEnemyDamage& damage) {
    if (!FightState || !IsFighting()) return;
    const EnemyConfig& row = Config();
    const float threshold = AtDifficulty(row.Stiff);
    const float stiff = damage.stiffDamage;
    const double now = Time::Now();
    // A knock-down is judged on this one hit, not on the sum in CurStiff. With a threshold of 100
    // and a ratio of 2, a stiffness of 250 qualifies and hands the surplus of 50 to the fight
    // state. The test for a threshold above zero comes first because the next one divides by it.
    if (threshold > 0 && stiff / threshold >= row.StiffDownRatio &&
        (now - lastKnockDown >= kKnockDownProtect || damage.specialDamage == SpecialDamage::Parry) &&
        AnimModule->HaveAnim("StiffDown")) {
        BreakSkill();
        CurStiff = 0;
        FightState->HandleStiffDown(stiff - threshold * row.StiffDownRatio);
        lastKnockDown = now;
    }
    if (now - lastStagger < row.HardSlightProtect) return;
    // Smaller hits add up until they reach the threshold: at 100, three hits of 40 stagger on the
    // third, and the surplus of 20 is dropped. Hits within HardSlightProtect of the last stagger
    // add nothing.
    CurStiff += stiff;
    if (CurStiff >= threshold) {
        BreakSkill();
        CurStiff = 0;
        FightState->HandleStiff();
        lastStagger = now;
    }
}

void EnemyBase::BreakSkill() {
    if (SkillModule) SkillModule->BreakEnd();
}

void EnemyBase::HandleHurtFly(const ToEnemyDamage& damage, double finalDamage, const Handle<EnemyPart>& part,
                              bool severed) {
    if (damage.specialDamage == SpecialDamage::SelfDamage) return;
    const char* path = ResPath::HurtFly_Normal;
    // The first match wins, so a critical hit on the head shows the critical number, and a
    // severing hit on a resistant part shows the weak-spot one.
    if (damage.isCrit) {
        path = ResPath::HurtFly_Crit;
    } else if ((part && part->PartType == EnemyPartType::Head) || severed) {
        path = ResPath::HurtFly_HitWeak;
    } else if (part && part->GetPartHurtRatio() < 1) {
        path = ResPath::HurtFly_LessDamage;
    }
    // A hit point within 0.00001 of the world's origin is taken as not given, and the number rises
    // from the enemy's centre instead.
    const Vector3 at = glm::dot(damage.hitPoint, damage.hitPoint) < 1e-10f ? CenterPoint() : damage.hitPoint;
    // The numbers belong to the heads-up display, which a level without one lacks.
    if (!Assets::Exists<Template>(path)) return;
    if (const auto number = AssetMgr::LoadObjectSyncWithPool<GameUIHurtFly>(path)) number->Show(at, finalDamage);
}

ToPlayerDamage EnemyBase::GenSkillDamage(float attackValue, const EnemySkillBase& skill) const {
    ToPlayerDamage damage{.damage = attackValue};
    GenSkillSpecialParam(damage, skill);
    const EnemySkillStage* stage = skill.CurStage();
    // Without a current stage there is no ailment to attach, only what GenSkillSpecialParam has
    // set.
    if (!stage) return damage;
    switch (stage->skillUnNormalAttach) {
        case EnemyBuffType::Fire:
            // Fire carries the stage's own rate, while electric and poison are set to a fixed 1
            // and take only their duration from the stage.
            damage.fireDamage = stage->skillUnNormalRate;
            damage.unnormalTime = stage->skillUnNormalTime;
            break;
        case EnemyBuffType::Electric:
            damage.electricDamage = 1;
            damage.unnormalTime = stage->skillUnNormalTime;
            break;
        case EnemyBuffType::Poison:
            damage.poisonDamage = 1;
            damage.unnormalTime = stage->skillUnNormalTime;
            break;
        default: break;
    }
    return damage;
}

}  // namespace nf
