// The player's items. Replies carry no balances, so the bag applies each change exactly as the server did.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"
#include "protocol/Forward.h"
#include "services/Ids.h"

namespace nf {

class WeaponData;
struct ItemConfig;
struct RewardObj;

/// The bag's tabs.
enum class BagTag { Hide, KeyProps, Bullet, Props, Archive };

/// One stack. It stays in the bag when its count reaches 0.
struct BagEntity {
    const ItemConfig& Config() const { return *config; }
    BagTag Tag() const;

    const ItemConfig* config = nullptr;
    int id = 0;
    int num = 0;
    bool used = false;
    int curLimit = 0;
    int UseTimes = 0;
    bool IsNew = false;
};

class BagCore : public CoreComponent<BagCore> {
public:
    using Entry = std::shared_ptr<BagEntity>;

    Task Init() override;
    void OnGetBagData(const protos::LoginResp& login);

    /// Null if the bag has never held it.
    Entry GetItem(int id) const;
    int GetItemNum(int id) const;
    int GetAmmoCount(int id) const { return GetItemNum(id); }
    bool ContainsItem(int id) const { return GetItem(id) != nullptr; }
    bool IsPropMax(int id) const;
    /// Whether the bag holds every one of the costs.
    bool CanPay(const std::vector<RewardObj>& costs) const;
    /// In the order in which they first came.
    const std::vector<Entry>& GetBagList() const { return bagItems; }
    /// In the order in which they are shown.
    std::vector<Entry> GetBagListByBagTag(BagTag tag, bool withEmpty = false) const;

    /// Up to the carry limit, unless the item is new. A negative count pays a price.
    void AddItemLocal(int id, int count);
    void AddItemLocal(const protos::PropItem& item);
    /// False, with nothing changed, if the bag holds fewer.
    bool ReduceItem(int id, int count);
    /// For rounds that went into the weapon's magazine.
    void ReduceAmmo(const WeaponData& weapon, int count);
    void SetItemFromServer(int id, int count);
    void AddAllItemLimit();
    /// Removes what belongs to one run through the story.
    void GamePassedClearBag();

    // Each callback is told whether the server agreed.
    /// Carries the level's unsent changes, and reports the deaths and the time played. Calls back before the item is
    /// in the bag; `added` follows once it is, and once the level has noted a pick-up that can be had only once.
    void PickUpProp(int pointId, int itemId, int count, Action<bool> done, Action<> added = {});
    /// The caller takes the item out of the bag.
    void UseProp(int itemId, Action<bool> done);
    /// The caller pays.
    void RequestAddItemLimit(int itemId, Action<bool> done);
    /// In gold coins.
    static int GetBulletMaxCntUpCost(const ItemConfig& item, int curLimit);
    bool CheckBagBulletUpLimit() const;

    /// Puts the rounds and pills used since the last contact into the request, and starts counting anew.
    template <class Request>
    void GetAmmoReq(Request& request) {
        for (const Spent& spent : TakeSpent()) {
            auto& item = *request.add_weaponbullets();
            item.set_weaponid(spent.weaponId);
            item.set_bulletid(spent.itemId);
            item.set_bulletnum(spent.count);
        }
    }
    /// Counts a pill that was taken, for the next such request.
    void CountSpentPill() { ++lastSyncReducePillCount; }
    void ClearDirtyAmmoAndPill() { TakeSpent(); }
    void SyncAmmoToServer();

    /// Switches the dot of the entry's tab off, unless something in the tab is still new.
    void RefreshBagRedPoint(const BagEntity& entry);

    /// The bag's screens clear it, and the carry-limit dot then stays off until a restart.
    bool isCheckBulletMaxCntRedDot = true;

private:
    struct Spent {
        int weaponId, itemId, count;
    };

    std::vector<Spent> TakeSpent();
    /// Null, after an error line, if the item table lacks the id.
    Entry CreateEntry(int id, int count);
    void OnAddItemFromServer(const protos::AddPropResp& reply);
    void OpenRedPoints(const std::vector<int>& ids);
    void CheckRedPoint(const BagEntity& entry, int change);
    void RefreshRedPointBySystem();

    std::vector<Entry> bagItems;
    int lastSyncReducePillCount = 0;
};

}  // namespace nf
