// Every stat bonus ("entry"), from a weapon's parts, the worn armour, the talents and the buffs. Each name is called
// like a function, EntryGetter::GetTalentAimSpeed(), reads its source afresh, and gives 0 where there is none. The
// reader forms the sums.
#pragma once

#include "config/WeaponRecords.h"
#include "player/PlayerBuff.h"

namespace nf {

class WeaponData;

class EntryGetter {
    struct Part {
        float operator()(const WeaponData& weapon) const;
        WeaponEntry kind;
    };
    /// Halves go to the even neighbour.
    struct PartCount {
        int operator()(const WeaponData& weapon) const;
        WeaponEntry kind;
    };
    struct Armor {
        float operator()() const;
        int entry;  ///< 0 if no armour has this bonus.
    };
    struct Talent {
        float operator()() const;
        int entry;
    };
    struct Buff {
        float operator()() const;
        PlayerBuffType type;
    };

public:
    /// What the armour grants for a hit: the arguments of PlayerCore::AddBuff(). None if `value` is 0.
    struct HitBuff {
        float value, maxValue, lastTime;
    };

    /// The bonuses of one type of weapon.
    struct Family {
        Armor equipDmg, equipCrit, equipCritDmg, equipRecoil;
        Talent talentDmg, talentCrit, talentCritDmg;
    };
    /// All zero for the bottle.
    static Family FamilyOf(WeaponType type);

    // A weapon's activated parts.
    static constexpr Part GetPartsDmgAdds{WeaponEntry::Atk};
    static constexpr Part GetPartsCritAdds{WeaponEntry::CriticalChance};
    static constexpr Part GetPartsCritDmgAdds{WeaponEntry::CriticalDamage};
    static constexpr Part GetPartsAimSpeedAdd{WeaponEntry::AimSpeed};
    static constexpr Part GetPartsReloadSpeedAdd{WeaponEntry::ReloadTime};
    static constexpr Part GetPartsAccuracyAdd{WeaponEntry::Accuracy};
    static constexpr Part GetPartsFireSpeedAdd{WeaponEntry::Speed};
    static constexpr Part GetPartsFireDistanceAdd{WeaponEntry::ShootingDistance};
    static constexpr PartCount GetPartsMagazineAdd{WeaponEntry::BulletCapacity};
    static constexpr PartCount GetPartsBulletReduceAdd{WeaponEntry::BulletNum};
    /// A factor: 1 without a silencer.
    static float GetPartsFireNoiseAdd(const WeaponData& weapon) { return 1 - Part{WeaponEntry::Sound}(weapon); }

    // Damage, critical chance and critical damage.
    static constexpr Armor GetEquipPistolDmgAdd{440}, GetEquipPistolCridAdd{890}, GetEquipPistolCridDmgAdd{950};
    static constexpr Armor GetEquipRifleDmgAdd{500}, GetEquipRifleCridAdd{900}, GetEquipRifleCridDmgAdd{960};
    static constexpr Armor GetEquipShotGunDmgAdd{560}, GetEquipShotGunCridAdd{910}, GetEquipShotGunCridDmgAdd{970};
    static constexpr Armor GetEquipRejecterDmgAdd{620}, GetEquipRejecterCridAdd{920}, GetEquipRejecterCridDmgAdd{980};
    static constexpr Armor GetEquipMeleeDmgAdd{390}, GetEquipMeleeCridAdd{880}, GetEquipMeleeCridDmgAdd{940};
    static constexpr Armor GetEquipSpecialDmgAdd{660}, GetEquipSpecialCridAdd{930}, GetEquipSpecialCridDmgAdd{990};
    static constexpr Armor GetEquipAllDmgAdd{350}, GetEquipAllCritAdd{360}, GetEquipAllCritDmgAdd{370};
    static constexpr Armor GetEquipHeadDmgAdd{720}, GetEquipHeadCritAdd{730}, GetEquipHeadCritDmgAdd{740};
    static constexpr Talent GetTalentPistolDmgAdd{450}, GetTalentPistolCritAdd{460}, GetTalentPistolCritDmgAdd{470};
    static constexpr Talent GetTalentRifleDmgAdd{510}, GetTalentRifleCritAdd{520}, GetTalentRifleCritDmgAdd{530};
    static constexpr Talent GetTalentShotGunDmgAdd{570}, GetTalentShotGunCritAdd{580}, GetTalentShotGunCritDmgAdd{590};
    static constexpr Talent GetTalentRejectorDmgAdd{630}, GetTalentRejectorCritAdd{640},
        GetTalentRejectorCritDmgAdd{650};
    static constexpr Talent GetTalentMeleeDmgAdd{400}, GetTalentMeleeCritAdd{410}, GetTalentMeleeCritDmgAdd{420};
    static constexpr Talent GetTalentSpecialDmgAdd{670}, GetTalentSpecialCritAdd{680}, GetTalentSpecialCritDmgAdd{690};
    /// For every weapon but a melee one.
    static float GetTalentWeaponDmgAdd();
    static float GetTalentWeaponCritAdd();
    static float GetTalentWeaponCritDmgAdd();
    /// Grows as hit points fall, and is whole at a fifth of them.
    static float GetEquipHpLowAtkAdd();
    /// For each status that the enemy suffers.
    static constexpr Armor GetEquipEnemyUnnormalCountAdd{810};
    static constexpr Talent GetTalentAssDmg{340};

    // The build-up of an enemy's statuses.
    static constexpr Armor GetEquipToEnemyUnnormalAdd{830};
    static constexpr Armor GetEquipToEnemyFireAdd{840}, GetEquipToEnemyIceAdd{850}, GetEquipToEnemyElectricAdd{860};
    static constexpr Armor GetEquipFireUnnormalAdd{0}, GetEquipIceUnnormalAdd{0}, GetEquipElectricUnnormalAdd{0};

    // Buffs: what a hit earns, and what has been earned.
    static HitBuff GetEquipMeleeAtkAddBuff() { return MeleeHitBuff(750); }
    static HitBuff GetEquipMeleeSpeedAddBuff() { return MeleeHitBuff(770); }
    static HitBuff GetEquipWeaponAtkAddBuff() { return WeaponHitBuff(780); }
    static HitBuff GetEquipWeaponCritAddBuff() { return WeaponHitBuff(790); }
    static HitBuff GetEquipWeaponCritAtkAddBuff() { return WeaponHitBuff(800); }
    static constexpr Buff GetBuffMeleeDmgAdd{PlayerBuffType::Equip_MeleeAdd};
    static constexpr Buff GetBuffMoveSpeedAdd{PlayerBuffType::Equip_MeleeMoveSpeedAdd};
    static constexpr Buff GetBuffWeaponDmgAdd{PlayerBuffType::Equip_WeaponAdd};
    static constexpr Buff GetBuffCritAdd{PlayerBuffType::Equip_CritAdd};
    static constexpr Buff GetBuffCritDmgAdd{PlayerBuffType::Equip_CridDmgAdd};

    // Handling.
    static constexpr Armor GetEquipMeleeSpeed{1030}, GetEquipAllAccuracyAdd{0};
    static constexpr Talent GetTalentMeleeSpeed{430}, GetTalentAimSpeed{190}, GetTalentFireSpeed{200};
    static constexpr Talent GetTalentRecoilReduce{210}, GetTalentReloadSpeed{220}, GetTalentDefenceFrame{150};

    // Protection.
    static constexpr Armor GetEquipArmorAdd{870}, GetEquipHpAdd{0}, GetEquipAllResistanceAdd{1000};
    static constexpr Armor GetEquipFireResistanceAdd{290}, GetEquipElectriResistanceAdd{300},
        GetEquipPoisonResistanceAdd{310};
    static constexpr Talent GetTalentArmorAdd{270}, GetTalentHpAdd{260}, GetTalentAllResisdent{280};
    static constexpr Talent GetTalentChargeReduceHurt{1040};

    // Healing. The "recover speed" is that of taking a pill.
    static constexpr Armor GetEquipRecoverSpeed{1010};
    static constexpr Talent GetTalentRecoverSpeed{140}, GetTalentRecoverHpAdd{120};
    static constexpr Talent GetTalentMeleeKillRecoverHP{70}, GetTalentAssRecoverHP{80};
    static int GetTalentPillMaxAdd() { return static_cast<int>(Talent{130}()); }

    // Stamina, movement and stealth.
    static constexpr Armor GetEquipEnduranceRecoverSpeed{1020};
    static constexpr Talent GetTalentEnduranceAdd{230}, GetTalentEnduranceRecoverSpeed{240};
    static constexpr Talent GetTalentRunEnduranceReduce{110}, GetTalentMoveSpeed{90}, GetTalentMoveNoiseReduce{100};
    static constexpr Talent GetTalentEnemyAlertSpeedReduce{40}, GetTalentThrowAttractTimeAdd{30};

    // For the weapon screens: the bonus of the weapon's type together with that of all weapons.
    static float GetTalentWeaponDamage(const WeaponData& weapon);
    static float GetTalentWeaponCritAdd(const WeaponData& weapon);
    static float GetTalentWeaponCritDmgAdd(const WeaponData& weapon);
    static float GetArmorWeaponDamage(const WeaponData& weapon);
    static float GetArmorWeaponCritAdd(const WeaponData& weapon);
    static float GetArmorWeaponCritDmgAdd(const WeaponData& weapon);
    static float GetArmorWeaponRecoilAdd(const WeaponData& weapon);

private:
    static HitBuff MeleeHitBuff(int entry);
    static HitBuff WeaponHitBuff(int entry);
};

}  // namespace nf
