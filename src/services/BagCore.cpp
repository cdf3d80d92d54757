/*
 * Holds the player's items on the client and keeps the red dots in step with their counts. The
 * login fills the list; after that, items come in through AddItemLocal or SetItemFromServer and
 * leave through ReduceItem or ReduceAmmo. An entry used up stays in the list with a count of 0,
 * which preserves its raised limit and shows that the item has been owned. Ammunition and pills
 * spent are gathered locally and handed over by TakeSpent for reporting to the server. Count
 * changes can call into the armour, weapon, talent and synthesis services, which hold their own
 * dot rules.
 */
#include "services/BagCore.h"

#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "services/ArmorCore.h"
#include "services/RedPointCore.h"
#include "services/SynthesisCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr int kLongTimeout = 10;
// Stands in the weapon's place when TakeSpent reports pills, which belong to no weapon.
constexpr int kPillWeaponId = -1;
constexpr int kLimitRaiseCost = 50;
constexpr int kTenDraws = 10;
constexpr int kCleanedAfterStory = 1;

/// The tracking point of each key item's first arrival.
const std::map<int, int> kKeyItemPoints = {
    {50401, 41}, {50402, 40}, {50403, 39}, {50404, 38}, {50405, 42}, {50406, 43}, {50407, 44},
    {50408, 45}, {50409, 46}, {50410, 47}, {50411, 37}, {50412, 53}, {50413, 50}, {50414, 49},
    {50415, 48}, {50416, 51}, {50417, 54}, {50418, 52}, {50448, 55}, {50449, 56},
};

// Tags outside KeyProps to Archive have no dot and are ignored. The tabs' dots follow one another
// from BagKey, so a tag with the value 3 has the second one after it.
void SetTabDot(BagTag tag, bool on) {
    if (tag < BagTag::KeyProps || tag > BagTag::Archive) return;
    RedPointCore::Ins().SetRedPoint(DotAfter(E_RedPoint::BagKey, static_cast<int>(tag) - 1), on);
}

// Turns the failure of an unknown id into null, so that one bad item does not stop the rest of a
// list from loading.
const ItemConfig* RowOrLog(int id) {
    const ItemConfig* row = nullptr;
    Guarded("the bag", [&] { row = &CfgCore::GetItem(id); });
    return row;
}

}  // namespace

BagTag BagEntity::Tag() const {
    return static_cast<BagTag>(config->BagTag);
}

Task BagCore::Init() {
    EventTool::Reg(EventKey::OnRedDotsUpdate, {this, &BagCore::OpenRedPoints});
    co_await NextFrame();
}

// CreateEntry assumes a fresh item, so the saved state is written over its defaults. The dots wait
// until all items are in, because some of them depend on what the whole bag can pay for.
void BagCore::OnGetBagData(const protos::LoginResp& login) {
    bagItems.clear();
    for (const protos::PropItem& item : login.props()) {
        const Entry entry = CreateEntry(static_cast<int>(item.id()), static_cast<int>(item.count()));
        if (!entry) continue;
        entry->used = item.status() == 1;
        entry->curLimit = item.limit();
        entry->UseTimes = item.usetimes();
        entry->IsNew = false;
    }
    RefreshRedPointBySystem();
}

// Starts at the item's base limit and marked as new. It does not look for an existing entry, so a
// caller that may already hold the item has to use GetItem first.
BagCore::Entry BagCore::CreateEntry(int id, int count) {
    const ItemConfig* row = RowOrLog(id);
    if (!row) return nullptr;
    return bagItems.emplace_back(std::make_shared<BagEntity>(
        BagEntity{.config = row, .id = id, .num = count, .curLimit = row->Limit.at(0), .IsNew = true}));
}

// An entry does not mean that there is stock, since its count may be 0; GetItemNum tells that.
BagCore::Entry BagCore::GetItem(int id) const {
    const auto found = std::ranges::find(bagItems, id, &BagEntity::id);
    return found == bagItems.end() ? nullptr : *found;
}

int BagCore::GetItemNum(int id) const {
    const Entry entry = GetItem(id);
    return entry ? entry->num : 0;
}

bool BagCore::IsPropMax(int id) const {
    const Entry entry = GetItem(id);
    return entry && entry->num >= entry->curLimit;
}

// Each cost is compared by itself with the full stock, and nothing is reserved. An empty list can
// be paid.
bool BagCore::CanPay(const std::vector<RewardObj>& costs) const {
    return std::ranges::all_of(costs,
                               [&](const RewardObj& cost) { return GetItemNum(cost.RewardID) >= cost.RewardNum; });
}

// Sorts a copy by item type and then by the table's order within the type. The entries are shared,
// so a caller that changes one changes the bag.
std::vector<BagCore::Entry> BagCore::GetBagListByBagTag(BagTag tag, bool withEmpty) const {
    std::vector<Entry> tab = bagItems;
    std::erase_if(tab, [&](const Entry& entry) { return entry->Tag() != tag || (entry->num <= 0 && !withEmpty); });
    std::ranges::stable_sort(tab, {}, [](const Entry& e) { return std::pair(e->config->ItemType, e->config->Order); });
    return tab;
}

void BagCore::AddItemLocal(int id, int count) {
    Entry entry = GetItem(id);
    if (entry) {
        // Adds in 64 bits so that a large count cannot overflow before the limit applies: 95 held
        // and 10 added under a limit of 100 give 100.
        entry->num = static_cast<int>(std::min<int64_t>(int64_t{entry->num} + count, entry->curLimit));
        if (entry->Tag() == BagTag::Bullet) EventTool::Send(EventKey::OnGetBullet);
    } else {
        entry = CreateEntry(id, count);
        if (!entry) return;
        // Reached only when the item has no entry. An item used up still has one, so finding it
        // again is not tracked a second time.
        if (kKeyItemPoints.contains(id)) TrackCore::Ins().Tracking(kKeyItemPoints.at(id));
    }
    EventTool::Send(EventKey::OnRefreshBtn);
    CheckRedPoint(*entry, count);
}

void BagCore::AddItemLocal(const protos::PropItem& item) {
    AddItemLocal(static_cast<int>(item.id()), static_cast<int>(item.count()));
}

// Takes the full count or nothing: with 3 held, a request for 5 returns false and leaves 3.
bool BagCore::ReduceItem(int id, int count) {
    const Entry entry = GetItem(id);
    if (!entry || entry->num < count) return false;
    entry->num -= count;
    if (entry->num == 0) {
        entry->IsNew = false;
        RefreshBagRedPoint(*entry);
    }
    CheckRedPoint(*entry, -count);
    return true;
}

// Unlike ReduceItem, it takes what there is: 3 rounds less 5 leave 0. The event and the synthesis
// dots follow even if the bag holds no such ammunition.
void BagCore::ReduceAmmo(const WeaponData& weapon, int count) {
    if (const Entry entry = GetItem(weapon.config.BulletID)) entry->num = std::max(entry->num - count, 0);
    EventTool::Send(EventKey::OnChangedAmmo);
    SynthesisCore::Ins().RefreshRedPoint();
}

// The count replaces the old one and is not added to it. The item's limit is not applied.
void BagCore::SetItemFromServer(int id, int count) {
    if (const Entry entry = GetItem(id)) {
        entry->num = count;
    } else if (const Entry created = CreateEntry(id, count)) {
        RefreshBagRedPoint(*created);
    }
    SynthesisCore::Ins().RefreshRedPoint();
}

// The third number in Limit is the ceiling that this sets at once. Ammunition with a count of 0 is
// included, so that it has the raised limit when it is found again.
void BagCore::AddAllItemLimit() {
    for (const Entry& entry : GetBagListByBagTag(BagTag::Bullet, true)) entry->curLimit = entry->config->Limit.at(2);
}

void BagCore::GamePassedClearBag() {
    // Removes the entries altogether, unlike using an item up, so such an item counts as a first
    // arrival when it is next added.
    std::erase_if(bagItems, [](const Entry& entry) { return entry->config->CleanType == kCleanedAfterStory; });
    SetTabDot(BagTag::KeyProps, false);
}

// The caller hears of the result through `done`, whether the server agreed or not. `added` follows
// on success alone, once the item is in the bag.
void BagCore::PickUpProp(int pointId, int itemId, int count, Action<bool> done, Action<> added) {
    protos::AddPropReq request;
    request.mutable_prop()->set_id(itemId);
    request.mutable_prop()->set_count(count);
    request.set_proppointid(pointId);
    // The level's changes ride along, so that the server never holds the item without the point that gave it.
    *request.mutable_level() = LevelCore::Ins().levelSaveCache.GetLevelItemReq();
    GetAmmoReq(request);
    HttpMgr::Post(Cmd::AddProp, request, {this, [=, this](const protos::AddPropResp& reply) {
                                              // The server has granted the item, so the caller's failure must not lose
                                              // it.
                                              Guarded("picking up", [&] { done(Succeeded(reply)); });
                                              if (!Succeeded(reply)) return;
                                              LevelCore::Ins().TryAddOneProp(itemId, pointId);
                                              OnAddItemFromServer(reply);
                                              added();
                                          }});
    PlayerCore::Ins().SyncDeadAndTimer();
}

// A reply carries either a piece of armour or an item. Armour must be tested for first, since
// reading an unset prop would give an item with default values.
void BagCore::OnAddItemFromServer(const protos::AddPropResp& reply) {
    if (reply.has_armor()) {
        ArmorCore::Ins().AddArmor(reply.armor(), true);
    } else {
        AddItemLocal(reply.prop());
    }
}

// The count in the bag is not changed here; `done` just passes on whether the server agreed.
void BagCore::UseProp(int itemId, Action<bool> done) {
    protos::UsePropReq request;
    request.mutable_prop()->set_id(itemId);
    request.mutable_prop()->set_count(1);
    HttpMgr::Post(Cmd::UseProp, request, {this, [done](const protos::UsePropResp& reply) { done(Succeeded(reply)); }});
}

void BagCore::RequestAddItemLimit(int itemId, Action<bool> done) {
    protos::PropLimitUpReq request;
    request.set_propid(itemId);
    const auto apply = [=, this](const protos::PropLimitUpResp& reply) {
        // A refusal and an item without an entry both end as null here, so `done` receives true
        // only if a limit was really raised.
        const Entry entry = Succeeded(reply) ? GetItem(itemId) : nullptr;
        if (entry) entry->curLimit = static_cast<int>(reply.limit());
        done(entry != nullptr);
    };
    HttpMgr::Post(Cmd::PropLimitUp, request, {this, apply}, kLongTimeout);
}

// The price grows with the raises already made, which are worked out from the limit. With a base
// of 100 and a step of 20, a limit of 140 means 2 raises, so the next costs 50 * (1 + 2) = 150. A
// missing or zero step counts as no raises and avoids dividing by zero.
int BagCore::GetBulletMaxCntUpCost(const ItemConfig& item, int curLimit) {
    const int step = item.Limit.size() > 1 ? item.Limit[1] : 0;
    const int raises = step == 0 ? 0 : (curLimit - item.Limit.at(0)) / step;
    return kLimitRaiseCost * (1 + raises);
}

bool BagCore::CheckBagBulletUpLimit() const {
    return std::ranges::any_of(GetBagListByBagTag(BagTag::Bullet), [&](const Entry& entry) {
        return GetBulletMaxCntUpCost(*entry->config, entry->curLimit) < GetItemNum(ItemId::Gold);
    });
}

// Taking empties the tally: the pill count is reset and each weapon is cleared, including those
// that spent nothing. The result must therefore reach a request, because the next call will not
// repeat it.
std::vector<BagCore::Spent> BagCore::TakeSpent() {
    std::vector<Spent> spent;
    for (const auto& weapon : WeaponCore::Ins().WeaponDatas()) {
        if (weapon->lastSyncReducedAmmo > 0) {
            spent.push_back({weapon->config.ID, weapon->config.BulletID, weapon->lastSyncReducedAmmo});
        }
        weapon->ClearDirty();
    }
    if (lastSyncReducePillCount > 0) spent.push_back({kPillWeaponId, ItemId::Pill, lastSyncReducePillCount});
    lastSyncReducePillCount = 0;
    return spent;
}

void BagCore::SyncAmmoToServer() {
    UILocker::LockUI(this);
    protos::BulletSyncReq request;
    GetAmmoReq(request);
    // Unlocks on any reply without looking at its result, so a refusal does not leave the screen
    // locked.
    HttpMgr::Post(Cmd::BulletSync, request, {this, [this](const auto&) { UILocker::UnlockUI(this); }}, kLongTimeout);
}

// Puts the tab's dot out once none of its listed items is new; it does not light one.
void BagCore::RefreshBagRedPoint(const BagEntity& entry) {
    if (std::ranges::none_of(GetBagListByBagTag(entry.Tag()), &BagEntity::IsNew)) SetTabDot(entry.Tag(), false);
}

void BagCore::OpenRedPoints(const std::vector<int>& ids) {
    for (const int id : ids) {
        // The list mixes two kinds of number: those up to kHighestDotId are dots and are skipped
        // here, and those above are item ids.
        const ItemConfig* row = id > RedPointCore::kHighestDotId ? RowOrLog(id) : nullptr;
        if (!row) continue;
        const auto tag = static_cast<BagTag>(row->BagTag);
        SetTabDot(tag, true);
        if (tag == BagTag::Bullet) EventTool::Send(EventKey::OnGetBullet);
        if (id >= ItemId::FirstMap && id <= ItemId::LastMap) {
            // Map items and floor dots run in the same order, so the item at FirstMap + 2 lights
            // the second dot after MapFirstFloor.
            RedPointCore::Ins().OpenRedPoint(DotAfter(E_RedPoint::MapFirstFloor, id - ItemId::FirstMap));
        }
        SynthesisCore::Ins().OnGetNewitem(id);
    }
}

// Expects the count to be changed already and `change` to say by how much, negative for a loss.
void BagCore::CheckRedPoint(const BagEntity& entry, int change) {
    RedPointCore& dots = RedPointCore::Ins();
    // True only when this change crosses the mark. With a mark of 10, going from 7 to 12 counts;
    // going from 11 to 12 does not, so a dot that was dismissed is not lit again by each further
    // ticket.
    const auto reached = [&](int count) { return entry.num >= count && entry.num - change < count; };
    switch (entry.id) {
        case ItemId::Gold:
            if (isCheckBulletMaxCntRedDot && CheckBagBulletUpLimit()) dots.OpenRedPoint(E_RedPoint::WorkBenchBag);
            break;
        case ItemId::DrawTicket:
            if (reached(1)) dots.OpenRedPoint(E_RedPoint::WeaponOne);
            if (reached(kTenDraws)) dots.OpenRedPoint(E_RedPoint::WeaponTen);
            EventTool::Send(EventKey::TeachEvent, "ArsenalTeach");
            break;
        case ItemId::TalentPoint: TalentCore::Ins().RefreshTalentRedDot(); break;
        case ItemId::ArmorMaterial: ArmorCore::Ins().RefreshArmorLvUpRedPoint(); break;
    }
    WeaponCore::Ins().CheckRedPoint();
    if (entry.Tag() == BagTag::Bullet || entry.Tag() == BagTag::Props) SynthesisCore::Ins().RefreshRedPoint();
}

// Judges by the totals alone, as there is no single change to compare with after a login.
void BagCore::RefreshRedPointBySystem() {
    RedPointCore& dots = RedPointCore::Ins();
    const int tickets = GetItemNum(ItemId::DrawTicket);
    if (tickets > 1) dots.OpenRedPoint(E_RedPoint::WeaponOne);
    if (tickets > kTenDraws) dots.OpenRedPoint(E_RedPoint::WeaponTen);
    TalentCore::Ins().RefreshTalentRedDot();
    SynthesisCore::Ins().RefreshRedPoint();
    if (CheckBagBulletUpLimit()) dots.OpenRedPoint(E_RedPoint::WorkBenchBag);
    WeaponCore::Ins().CheckRedPoint();
}

}  // namespace nf
