// The state of one weapon: its level, its parts and its magazine. WeaponCore keeps one for every row of the weapon
// table, and everything else shares that one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/WeaponRecords.h"

namespace nf {

struct WeaponPartData {
    const WeaponPartConfig* config = nullptr;
    const WeaponPartUpConfig* upConfig = nullptr;
    /// Activated: mounted, and counting for the entries.
    bool isLvUp = false;
};

class WeaponData {
public:
    /// Not owned, with a full magazine.
    explicit WeaponData(const WeaponConfig& config) : config(config), magazine(config.BulletCapacity) {}

    std::string Name() const;

    /// 0 is not owned.
    int Level() const { return level; }
    void SetLevel(int value);
    bool IsMaxLevel() const { return level == config.MaxLV; }
    /// The row of the current level. Throws if the weapon was never owned.
    const WeaponUpConfig& UpConfig() const;
    int GetDamage() const { return upConfig ? upConfig->Damage : 0; }
    /// What the next level adds.
    int GetWeaponDamageUpValue() const;
    /// The coins that a reset to level 1 gives back.
    int64_t GetResetLvBackCoin() const;

    /// Builds the parts anew, with those of the given ids activated.
    void InitParts(const std::vector<int>& activePartIds);
    /// The server has activated the part.
    void LvUpPart(int partId);
    const std::vector<WeaponPartData>& PartDatas() const { return partDatas; }
    int CurActivePartCnt() const;
    /// The price of the next activation, whichever part is chosen. Null once all are active.
    const RewardObj* NextPartCost() const;
    /// The sum over the activated parts.
    float GetWeaponEntryValue(WeaponEntry kind) const;

    int GetMaxMagazine() const;
    bool IsMagazineEmpty() const { return magazine <= 0; }
    bool IsMagazineFull() const { return magazine >= GetMaxMagazine(); }
    /// One shot. False if the magazine is empty.
    bool ReduceMagazine();
    /// Returns how many rounds went in; the caller takes them out of the bag.
    int ReloadMagazine();
    void ReloadMagazineOne();
    void ClearDirty() { lastSyncReducedAmmo = 0; }

    const WeaponConfig& config;
    int magazine;
    /// Rounds fired since the last request that carried them.
    int lastSyncReducedAmmo = 0;
    bool isNew = false;

private:
    /// False if the weapon has no such part, or it is active already.
    bool Activate(int partId);
    void SetMagazine(int rounds);

    int level = 0;
    const WeaponUpConfig* upConfig = nullptr;
    std::vector<WeaponPartData> partDatas;
    std::map<WeaponEntry, float> weaponEntrys;
};

}  // namespace nf
