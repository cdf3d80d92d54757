#include "player/EntryGetter.h"

#include <algorithm>

#include "player/PlayerCore.h"
#include "services/ArmorCore.h"
#include "services/TalentCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

/// The talent entry that every weapon but a melee one reads: damage, critical chance and critical damage.
constexpr int kAllWeaponsTalent = 380;
constexpr int kHpLowAtk = 760;
/// The bonus of low hit points is whole at this share of them missing.
constexpr float kHpLowWhole = 0.8f;

}  // namespace

float EntryGetter::Part::operator()(const WeaponData& weapon) const {
    return weapon.GetWeaponEntryValue(kind);
}

int EntryGetter::PartCount::operator()(const WeaponData& weapon) const {
    return static_cast<int>(std::nearbyint(weapon.GetWeaponEntryValue(kind)));
}

float EntryGetter::Armor::operator()() const {
    return entry > 0 ? ArmorCore::Ins().GetArmorEntry(entry) : 0;
}

float EntryGetter::Talent::operator()() const {
    return entry > 0 ? TalentCore::Ins().GetTalentEntry(entry) : 0;
}

float EntryGetter::Buff::operator()() const {
    return PlayerCore::Ins().GetBuffValue(type);
}

EntryGetter::Family EntryGetter::FamilyOf(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return {GetEquipPistolDmgAdd,  GetEquipPistolCridAdd,  GetEquipPistolCridDmgAdd, {0},
                    GetTalentPistolDmgAdd, GetTalentPistolCritAdd, GetTalentPistolCritDmgAdd};
        case WeaponType::Rifle:
            return {GetEquipRifleDmgAdd,  GetEquipRifleCridAdd,  GetEquipRifleCridDmgAdd, {0},
                    GetTalentRifleDmgAdd, GetTalentRifleCritAdd, GetTalentRifleCritDmgAdd};
        case WeaponType::Shotgun:
            return {GetEquipShotGunDmgAdd,  GetEquipShotGunCridAdd,  GetEquipShotGunCridDmgAdd, {0},
                    GetTalentShotGunDmgAdd, GetTalentShotGunCritAdd, GetTalentShotGunCritDmgAdd};
        case WeaponType::Injecter:
            return {GetEquipRejecterDmgAdd,  GetEquipRejecterCridAdd,  GetEquipRejecterCridDmgAdd, {0},
                    GetTalentRejectorDmgAdd, GetTalentRejectorCritAdd, GetTalentRejectorCritDmgAdd};
        case WeaponType::MeleeWeapon:
            return {GetEquipMeleeDmgAdd,  GetEquipMeleeCridAdd,  GetEquipMeleeCridDmgAdd, {0},
                    GetTalentMeleeDmgAdd, GetTalentMeleeCritAdd, GetTalentMeleeCritDmgAdd};
        case WeaponType::SpecialWeapon:
            return {GetEquipSpecialDmgAdd,  GetEquipSpecialCridAdd,  GetEquipSpecialCridDmgAdd, {0},
                    GetTalentSpecialDmgAdd, GetTalentSpecialCritAdd, GetTalentSpecialCritDmgAdd};
        default: return {{0}, {0}, {0}, {0}, {0}, {0}, {0}};
    }
}

float EntryGetter::GetTalentWeaponDmgAdd() {
    return TalentCore::Ins().GetTalentEntry(kAllWeaponsTalent, 0);
}

float EntryGetter::GetTalentWeaponCritAdd() {
    return TalentCore::Ins().GetTalentEntry(kAllWeaponsTalent, 1);
}

float EntryGetter::GetTalentWeaponCritDmgAdd() {
    return TalentCore::Ins().GetTalentEntry(kAllWeaponsTalent, 2);
}

float EntryGetter::GetEquipHpLowAtkAdd() {
    const float entry = ArmorCore::Ins().GetArmorEntry(kHpLowAtk);
    if (entry == 0 || !PlayerCore::Ins().Player()) return 0;
    const float missing = 1 - PlayerCore::Ins().PlayerAttr().GetHPPercent();
    return entry * std::clamp(missing / kHpLowWhole, 0.0f, 1.0f);
}

EntryGetter::HitBuff EntryGetter::MeleeHitBuff(int entry) {
    const ArmorCore& armour = ArmorCore::Ins();
    const float value = armour.GetArmorEntry(entry, 0);
    return {.value = value, .maxValue = value, .lastTime = armour.GetArmorEntry(entry, 1)};
}

EntryGetter::HitBuff EntryGetter::WeaponHitBuff(int entry) {
    const ArmorCore& armour = ArmorCore::Ins();
    return {.value = armour.GetArmorEntry(entry, 0),
            .maxValue = armour.GetArmorEntry(entry, 1),
            .lastTime = armour.GetArmorEntry(entry, 2)};
}

}  // namespace nf
