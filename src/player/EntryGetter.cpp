#include "player/EntryGetter.h"

#include "framework/ExtendUtil.h"
#include "player/PlayerCore.h"
#include "services/ArmorCore.h"
#include "services/TalentCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

/// Talent entry 380 holds the bonuses of every weapon but a melee one: damage, critical chance, critical damage.
constexpr int kAllWeaponsTalent = 380;
/// Hit points at which the low-health bonus is whole, as a share lost.
constexpr float kWholeLowHpShare = 0.8f;

float ArmorEntry(int entry, size_t index = 0) {
    return entry == 0 ? 0 : ArmorCore::Ins().GetArmorEntry(entry, index);
}

float TalentEntry(int entry, size_t index = 0) {
    return entry == 0 ? 0 : TalentCore::Ins().GetTalentEntry(entry, index);
}

}  // namespace

float EntryGetter::Part::operator()(const WeaponData& weapon) const {
    return weapon.GetWeaponEntryValue(kind);
}

int EntryGetter::PartCount::operator()(const WeaponData& weapon) const {
    return ExtendUtil::ToInt(static_cast<double>(weapon.GetWeaponEntryValue(kind)));
}

float EntryGetter::Armor::operator()() const {
    return ArmorEntry(entry);
}

float EntryGetter::Talent::operator()() const {
    return TalentEntry(entry);
}

float EntryGetter::Buff::operator()() const {
    return PlayerCore::Ins().GetBuffValue(type);
}

EntryGetter::Family EntryGetter::FamilyOf(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return {
                {440}, {890}, {950}, {490}, GetTalentPistolDmgAdd, GetTalentPistolCritAdd, GetTalentPistolCritDmgAdd};
        case WeaponType::Rifle:
            return {{500}, {900}, {960}, {550}, GetTalentRifleDmgAdd, GetTalentRifleCritAdd, GetTalentRifleCritDmgAdd};
        case WeaponType::Shotgun:
            return {{560},
                    {910},
                    {970},
                    {610},
                    GetTalentShotGunDmgAdd,
                    GetTalentShotGunCritAdd,
                    GetTalentShotGunCritDmgAdd};
        case WeaponType::Injecter:
        case WeaponType::Thrower:
            return {{620},
                    {920},
                    {980},
                    {0},
                    GetTalentRejectorDmgAdd,
                    GetTalentRejectorCritAdd,
                    GetTalentRejectorCritDmgAdd};
        case WeaponType::MeleeWeapon:
            return {{390}, {880}, {940}, {0}, GetTalentMeleeDmgAdd, GetTalentMeleeCritAdd, GetTalentMeleeCritDmgAdd};
        case WeaponType::SpecialWeapon:
            return {
                {660}, {930}, {990}, {0}, GetTalentSpecialDmgAdd, GetTalentSpecialCritAdd, GetTalentSpecialCritDmgAdd};
    }
    return {{0}, {0}, {0}, {0}, {0}, {0}, {0}};
}

float EntryGetter::GetTalentWeaponDmgAdd() {
    return TalentEntry(kAllWeaponsTalent, 0);
}

float EntryGetter::GetTalentWeaponCritAdd() {
    return TalentEntry(kAllWeaponsTalent, 1);
}

float EntryGetter::GetTalentWeaponCritDmgAdd() {
    return TalentEntry(kAllWeaponsTalent, 2);
}

float EntryGetter::GetEquipHpLowAtkAdd() {
    const float lost = 1 - PlayerCore::Ins().PlayerAttr().GetHPPercent();
    return ArmorEntry(760) * std::clamp(lost / kWholeLowHpShare, 0.0f, 1.0f);
}

namespace {

/// The screens' figures have no row for the thrower.
std::optional<EntryGetter::Family> ScreenFamily(const WeaponData& weapon) {
    if (weapon.config.WeaponType == WeaponType::Thrower) return std::nullopt;
    return EntryGetter::FamilyOf(weapon.config.WeaponType);
}

bool IsMelee(const WeaponData& weapon) {
    return weapon.config.WeaponType == WeaponType::MeleeWeapon;
}

}  // namespace

float EntryGetter::GetTalentWeaponDamage(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->talentDmg() : 0) + (IsMelee(weapon) ? 0 : GetTalentWeaponDmgAdd());
}

float EntryGetter::GetTalentWeaponCritAdd(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->talentCrit() : 0) + (IsMelee(weapon) ? 0 : GetTalentWeaponCritAdd());
}

float EntryGetter::GetTalentWeaponCritDmgAdd(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->talentCritDmg() : 0) + (IsMelee(weapon) ? 0 : GetTalentWeaponCritDmgAdd());
}

float EntryGetter::GetArmorWeaponDamage(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->equipDmg() : 0) + GetEquipAllDmgAdd();
}

float EntryGetter::GetArmorWeaponCritAdd(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->equipCrit() : 0) + GetEquipAllCritAdd();
}

float EntryGetter::GetArmorWeaponCritDmgAdd(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return (family ? family->equipCritDmg() : 0) + GetEquipAllCritDmgAdd();
}

float EntryGetter::GetArmorWeaponRecoilAdd(const WeaponData& weapon) {
    const auto family = ScreenFamily(weapon);
    return family ? family->equipRecoil() : 0;
}

EntryGetter::HitBuff EntryGetter::MeleeHitBuff(int entry) {
    const float value = ArmorEntry(entry, 0);
    return {.value = value, .maxValue = value, .lastTime = ArmorEntry(entry, 1)};
}

EntryGetter::HitBuff EntryGetter::WeaponHitBuff(int entry) {
    return {.value = ArmorEntry(entry, 0), .maxValue = ArmorEntry(entry, 1), .lastTime = ArmorEntry(entry, 2)};
}

}  // namespace nf
