/*
 * Holds one weapon's level, parts and magazine, and reads the figures that go with them from the
 * config tables. SetLevel caches the level's row for the damage and price queries. InitParts
 * builds the part list, and Activate adds each part's entries to running sums, which the magazine
 * size and the rounds per shot are then worked out from.
 */
#include "services/WeaponData.h"

#include "engine/core/Maths.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "services/BagCore.h"

namespace nf {
namespace {

const WeaponUpConfig& LevelRow(const WeaponConfig& weapon, int level) {
    return CfgCore::Configs().TbWeaponUpConfig.Get(WeaponLevelId(weapon.ID, level));
}

}  // namespace

std::string WeaponData::Name() const {
    return Lang::Get(config.Name);
}

void WeaponData::SetLevel(int value) {
    if (value > 0) upConfig = &LevelRow(config, value);
    level = value;
}

const WeaponUpConfig& WeaponData::UpConfig() const {
    if (!upConfig) Fail("the weapon {} is not owned", config.ID);
    return *upConfig;
}

int WeaponData::GetWeaponDamageUpValue() const {
    // Needs a row for level + 1, so ask only below the maximum level. At level 0 with no row set,
    // GetDamage is 0 and the result is the full damage of level 1.
    return LevelRow(config, level + 1).Damage - GetDamage();
}

int64_t WeaponData::GetResetLvBackCoin() const {
    int64_t coins = 0;
    // At level 4 this adds the prices in rows 1, 2 and 3; at level 0 or 1 it gives 0.
    for (int paid = 1; paid < level; ++paid) coins += LevelRow(config, paid).Cost.at(0).RewardNum;
    return coins;
}

void WeaponData::InitParts(const std::vector<int>& activePartIds) {
    partDatas.clear();
    // The sums go with the parts, or activating the same parts again would count them twice.
    weaponEntrys.clear();
    const Tables& tables = CfgCore::Configs();
    for (const WeaponPartConfig& row : tables.TbWeaponPartConfig.DataList()) {
        if (row.WeaponID == config.ID) partDatas.push_back({&row, &tables.TbWeaponPartUpConfig.Get(row.ID)});
    }
    for (const int id : activePartIds) {
        if (!Activate(id)) Log::Error(fmt::format("the weapon {} has no inactive part {}", config.ID, id));
    }
}

void WeaponData::LvUpPart(int partId) {
    if (Activate(partId)) EventTool::Send(EventKey::OnWeaponPartLevelUp, *this);
}

bool WeaponData::Activate(int partId) {
    const auto part = std::ranges::find(partDatas, partId, [](const WeaponPartData& p) { return p.config->ID; });
    // The exchange marks the part and tells whether it was marked before, so a repeated id adds
    // nothing to the sums.
    if (part == partDatas.end() || std::exchange(part->isLvUp, true)) return false;
    for (const WeaponEntryObj& entry : part->config->WeaponEntry) {
        weaponEntrys[entry.WeaponEntryType] += entry.WeaponEntryNum.at(0);
    }
    return true;
}

int WeaponData::CurActivePartCnt() const {
    return static_cast<int>(std::ranges::count(partDatas, true, &WeaponPartData::isLvUp));
}

const RewardObj* WeaponData::NextPartCost() const {
    const size_t active = CurActivePartCnt();
    // The price follows the number of active parts, not their places: with two of five active, it
    // is that of the third part in the list.
    return active < partDatas.size() ? &partDatas[active].upConfig->Cost.at(0) : nullptr;
}

float WeaponData::GetWeaponEntryValue(WeaponEntry kind) const {
    const auto found = weaponEntrys.find(kind);
    return found == weaponEntrys.end() ? 0 : found->second;
}

int WeaponData::GetMaxMagazine() const {
    return config.BulletCapacity + RoundToInt(GetWeaponEntryValue(WeaponEntry::BulletCapacity));
}

bool WeaponData::ReduceMagazine() {
    if (IsMagazineEmpty()) return false;
    const int perShot = config.BulletNum - RoundToInt(GetWeaponEntryValue(WeaponEntry::BulletNum));
    // With BulletNum 3 and an entry of 1, a shot takes 2 rounds; if only 1 is left it takes that
    // one and still fires. The check above keeps the upper bound from falling below 0.
    const int taken = std::clamp(perShot, 0, magazine);
    lastSyncReducedAmmo += taken;
    SetMagazine(magazine - taken);
    return true;
}

int WeaponData::ReloadMagazine() {
    // With 5 rounds in the bag and 9 of 12 loaded, 3 are moved. A magazine above its maximum would
    // give a negative number, which becomes 0.
    const int moved = std::max(std::min(BagCore::Ins().GetAmmoCount(config.BulletID), GetMaxMagazine() - magazine), 0);
    SetMagazine(magazine + moved);
    return moved;
}

void WeaponData::ReloadMagazineOne() {
    SetMagazine(magazine + 1);
}

void WeaponData::SetMagazine(int rounds) {
    magazine = rounds;
    EventTool::Send(EventKey::OnChangedAmmo);
}

}  // namespace nf
