// The player's armour: the pieces owned, those worn, the storage slots, and the bonuses of what is worn.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Forward.h"
#include "services/EntrySums.h"

namespace nf {

struct ArmorConfig;
struct ArmorUpConfig;
struct RewardObj;

struct ArmorEntryValue {
    int kind = 0;  ///< 0 is no entry.
    std::vector<float> values;
};

struct ArmorData {
    /// Throws if a table lacks one of the record's ids.
    explicit ArmorData(const protos::ArmorItem& item);

    float GetMainEntryValueByLv(int level) const;
    bool IsMaxLevel() const;
    void LevelUp();

    const ArmorConfig& config;
    int Id = 0;  ///< Unique among the player's pieces.
    int Level = 1;
    bool IsEquipped = false;
    bool IsLocked = false;  ///< Safe from decomposition.
    bool IsNew = false;
    float BaseMainValue = 0;
    ArmorEntryValue MainEntry;  ///< At the current level.
    std::array<ArmorEntryValue, 4> Entries;
    ArmorEntryValue SpecialEntry;
};

struct DecomposeInfos {
    std::vector<int> ids;
    int count = 0;  ///< Of upgrade material.
};

class ArmorCore : public CoreComponent<ArmorCore> {
public:
    using Piece = std::shared_ptr<ArmorData>;

    /// Types count from 1: head, clothes, trousers.
    static constexpr int kTypeCount = 3;

    Task Init() override;
    void OnGetArmorData(const protos::LoginResp& login);
    void OnGetArmorSlots(const protos::LoginResp& login);

    /// Null unless it is owned.
    Piece GetArmorData(int id) const;
    /// Every piece owned, in the order in which they came.
    const std::vector<Piece>& ArmorDatas() const { return armorDatas; }
    /// The best quality first.
    std::vector<Piece> ArmorDatasByType(int type) const;
    /// Null if none of the type is worn.
    Piece EquippedArmor(int type) const;
    /// Summed over the worn pieces.
    float GetArmorEntry(int kind, size_t index = 0) const { return armorEntrys.Get(kind, index); }

    /// A piece that the server has granted. One that the tables do not know is logged and skipped.
    void AddArmor(const protos::ArmorItem& item, bool isNew);
    void GetNewArmor(int id);
    void GetNewArmor(int type, int quality);
    /// Also records the lesson on putting armour on as learnt, even for a piece that is not owned.
    void EquipArmor(int id);
    void UnequipArmor(int id);
    /// The piece shows as locked or unlocked at once, and goes back if the server refuses.
    void LockArmor(int id);
    void UnlockArmor(int id);

    /// Null if the quality has no such level.
    static const ArmorUpConfig* UpgradeRow(int quality, int level);
    static bool CanUpgradeArmor(int quality, int level) { return UpgradeRow(quality, level + 1) != nullptr; }
    /// Of the next level; null at the last.
    static const std::vector<RewardObj>* GetUpgradeCost(int quality, int level);
    static bool IsArmorCanUpdate(const ArmorData& piece);
    void UpgradeArmor(int id);
    void RefreshArmorLvUpRedPoint() const;

    int UnlockedSlots(int type) const { return unlockedSlots.at(type); }
    int MaxSoltsCount() const { return maxSlots; }
    bool IsArmorMaxCount(int type) const;
    void UnLockAllSlots();
    /// One more slot, for an advertisement that was watched.
    void UnLockGrid(int type);

    static bool CanDecomposeArmor(const ArmorData& piece) { return !piece.IsEquipped && !piece.IsLocked; }
    bool CanDecomposeArmorType(int type) const;
    bool CanDecomposeArmorQuality(int quality) const { return !GetDecomposeReturnCountByQuality(quality).ids.empty(); }
    int GetDecomposeReturnCount(int id) const;
    DecomposeInfos GetDecomposeReturnCountByQuality(int quality) const;
    void DecomposeArmors(std::vector<int> ids);

    /// The upgrade screen clears it, and the workbench's dot then stays off until a restart.
    bool isCheckArmorLvUpRedPoint = true;

private:
    void RequestArmor(const protos::AddArmorReq& request);
    template <class Exchange>
    void SetLocked(Exchange exchange, int id, bool locked);
    void OnEquipped(const Piece& piece);
    void UpdateArmorEntrys();

    std::vector<Piece> armorDatas;  ///< In the order in which they came.
    EntrySums armorEntrys;
    std::map<int, int> unlockedSlots;
    int maxSlots = 10;
    float decomposeReturnRatio = 0.5f;
};

}  // namespace nf
