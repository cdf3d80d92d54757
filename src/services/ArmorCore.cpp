/*
 * Mirrors the player's armour on the client: the login fills the list and the slot counts, and
 * later changes are posted to the server and mostly applied when it agrees. Pieces are shared
 * pointers, so a callback can hold one until its reply arrives. Whatever changes which pieces are
 * worn, or the level of a worn one, has to end in UpdateArmorEntrys, which rebuilds the summed
 * bonuses and passes them on to the player's attributes. Upgrade prices are checked and paid
 * through BagCore, which in turn asks for the upgrade dot to be refreshed when material arrives.
 */
#include "services/ArmorCore.h"

#include "framework/CfgCore.h"
#include "framework/ExtendUtil.h"
#include "framework/HttpMgr.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "player/PlayerCore.h"
#include "services/BagCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kArmorConstantsRow = 1;
constexpr int kTrackUpgrade = 31;

// An id of 0 or less means an empty slot: the entry keeps kind 0 and no values, and the table is
// not consulted.
ArmorEntryValue EntryOf(int entryId, std::vector<float> values) {
    if (entryId <= 0) return {};
    return {CfgCore::Configs().TbArmorEntryConfig.Get(entryId).ArmorEntry.ArmorEntry, std::move(values)};
}

// For callers that cannot go on without the row. Where a missing level is an ordinary answer, as
// at the last level, UpgradeRow gives null instead.
const ArmorUpConfig& LevelRow(const ArmorData& piece, int level) {
    const ArmorUpConfig* row = ArmorCore::UpgradeRow(piece.config.ArmorQuality, level);
    if (!row) Fail("armour of quality {} has no level {}", piece.config.ArmorQuality, level);
    return *row;
}

/// Posts a request that only names a piece, and calls `apply` if the server agrees, or else `refused`.
template <class Exchange>
void PostForPiece(Exchange exchange, int id, Action<> apply, Action<> refused = {}) {
    typename Exchange::Request request;
    request.set_uniqueid(id);
    // The reply comes after this function has returned, so the callback holds copies of both
    // actions.
    HttpMgr::Post(exchange, request,
                  {ArmorCore::Ins(), [=](const auto& reply) { Succeeded(reply) ? apply() : refused(); }});
}

}  // namespace

// Members are initialised in the order of their declaration, and GetMainEntryValueByLv reads
// config and BaseMainValue, so both must stay declared before MainEntry. The level needs a row in
// the upgrade table even if the piece has no main entry.
ArmorData::ArmorData(const protos::ArmorItem& item)
    : config(CfgCore::Configs().TbArmorConfig.Get(item.armorid())),
      Id(item.id()),
      Level(item.armorlevel()),
      IsEquipped(item.isuse() == 1),
      IsLocked(item.islock() == 1),
      BaseMainValue(item.mainvalue()),
      MainEntry(EntryOf(item.mainentry(), {GetMainEntryValueByLv(Level)})),
      Entries{EntryOf(item.entry1(), {item.value1()}), EntryOf(item.entry2(), {item.value2()}),
              EntryOf(item.entry3(), {item.value3()}), EntryOf(item.entry4(), {item.value4()})},
      SpecialEntry(EntryOf(item.specialentry(), ListOf(item.specialvalue()))) {}

// The level's power multiplies the base value, not the previous level's: a base of 20 and a power
// of 1.5 give 30.
float ArmorData::GetMainEntryValueByLv(int level) const {
    return BaseMainValue * LevelRow(*this, level).MainEntryPower;
}

bool ArmorData::IsMaxLevel() const {
    return !ArmorCore::CanUpgradeArmor(config.ArmorQuality, Level);
}

void ArmorData::LevelUp() {
    // The new value is worked out before the level changes, so if the next level has no row, the
    // piece stays as it was.
    MainEntry.values = {GetMainEntryValueByLv(Level + 1)};
    ++Level;
}

// Gives each type the same starting count of slots. These counts hold until the login, and beyond
// it for a type that the login leaves out.
Task ArmorCore::Init() {
    const ConstantConfig& constants = CfgCore::Configs().TbConstantConfig.Get(kArmorConstantsRow);
    for (int type = 1; type <= kTypeCount; ++type) unlockedSlots[type] = ExtendUtil::ToInt(constants.Value1);
    maxSlots = ExtendUtil::ToInt(constants.Value3);
    decomposeReturnRatio = ExtendUtil::ToFloat(constants.Value4);
    co_await NextFrame();
}

void ArmorCore::OnGetArmorData(const protos::LoginResp& login) {
    armorDatas.clear();
    for (const protos::ArmorItem& item : login.armors()) AddArmor(item, false);
    // AddArmor does not touch the sums, so they are built once, after the whole list is in.
    UpdateArmorEntrys();
}

void ArmorCore::OnGetArmorSlots(const protos::LoginResp& login) {
    const int sent = login.armorcellcount_size();
    if (sent < kTypeCount) Log::Error(fmt::format("the login gives only {} counts of armour slots", sent));
    // The reply counts from 0 and types from 1: counts of 12, 10 and 8 go to types 1, 2 and 3.
    // Missing counts leave the old ones, and surplus counts are ignored.
    for (int i = 0; i < std::min(sent, kTypeCount); ++i) unlockedSlots[i + 1] = login.armorcellcount(i);
}

ArmorCore::Piece ArmorCore::GetArmorData(int id) const {
    const auto found = std::ranges::find(armorDatas, id, &ArmorData::Id);
    return found == armorDatas.end() ? nullptr : *found;
}

// Sorts a copy of the list, so the order of arrival in armorDatas is kept, while the pieces
// themselves are shared. The stable sort leaves pieces of equal quality in that order.
std::vector<ArmorCore::Piece> ArmorCore::ArmorDatasByType(int type) const {
    std::vector<Piece> pieces = armorDatas;
    std::erase_if(pieces, [&](const Piece& piece) { return piece->config.ArmorType != type; });
    std::ranges::stable_sort(pieces, std::greater(), [](const Piece& piece) { return piece->config.ArmorQuality; });
    return pieces;
}

ArmorCore::Piece ArmorCore::EquippedArmor(int type) const {
    for (const Piece& piece : armorDatas) {
        if (piece->IsEquipped && piece->config.ArmorType == type) return piece;
    }
    return nullptr;
}

// The piece is built first, so a failure leaves the list untouched. A piece with the same id is
// then replaced and the new one goes to the end; if there is none, the lookup gives null, which
// matches nothing in the list.
void ArmorCore::AddArmor(const protos::ArmorItem& item, bool isNew) {
    Piece piece;
    if (!Guarded("adding armour", [&] { piece = std::make_shared<ArmorData>(item); })) return;
    std::erase(armorDatas, GetArmorData(piece->Id));
    armorDatas.push_back(piece);
    if (!isNew) return;
    piece->IsNew = true;
    // The dots for the types follow one another from EquipHead, so type 3 lights the second one
    // after it.
    RedPointCore::Ins().OpenRedPoint(DotAfter(E_RedPoint::EquipHead, piece->config.ArmorType - 1));
    EventTool::Send(EventKey::TeachEvent, "EquipTeach");
}

void ArmorCore::GetNewArmor(int id) {
    protos::AddArmorReq request;
    request.set_id(id);
    RequestArmor(request);
}

void ArmorCore::GetNewArmor(int type, int quality) {
    protos::AddArmorReq request;
    request.set_type(type);
    request.set_quality(quality);
    RequestArmor(request);
}

// Nothing is added until the reply, which carries the piece itself; the request may name just a
// type and a quality.
void ArmorCore::RequestArmor(const protos::AddArmorReq& request) {
    HttpMgr::Post(Cmd::AddArmor, request, {this, [this](const protos::AddArmorResp& reply) {
                                               if (Succeeded(reply)) AddArmor(reply.armor(), true);
                                           }});
}

void ArmorCore::EquipArmor(int id) {
    // Trying to put something on is what the lesson asks for, so it counts as learnt even if the server says no.
    TeachCore::Ins().SaveOneTeach(static_cast<int>(TeachName::EquipTeach));
    if (const Piece piece = GetArmorData(id)) PostForPiece(Cmd::UseArmor, id, {this, [=, this] { OnEquipped(piece); }});
}

void ArmorCore::OnEquipped(const Piece& piece) {
    // Has to be looked up before the new piece is flagged, or the search could find the new piece
    // and leave the old one worn. This keeps at most one worn piece per type.
    const Piece previous = EquippedArmor(piece->config.ArmorType);
    piece->IsEquipped = true;
    // Putting on the piece that is already worn must not take it off again.
    if (previous && previous != piece) {
        previous->IsEquipped = false;
        EventTool::Send(EventKey::OnArmorUnEquip, previous->Id);
    }
    UpdateArmorEntrys();
    EventTool::Send(EventKey::OnArmorEquip, piece->Id);
    EventTool::Send(EventKey::OnTeachComplete, TeachName::EquipTeach);
}

void ArmorCore::UnequipArmor(int id) {
    const Piece piece = GetArmorData(id);
    if (!piece) return;
    PostForPiece(Cmd::UnloadArmor, id, {this, [=, this] {
                                            piece->IsEquipped = false;
                                            UpdateArmorEntrys();
                                            EventTool::Send(EventKey::OnArmorUnEquip, id);
                                        }});
}

void ArmorCore::LockArmor(int id) {
    SetLocked(Cmd::LockArmor, id, true);
}

void ArmorCore::UnlockArmor(int id) {
    SetLocked(Cmd::UnLockArmor, id, false);
}

// The flag changes at once, while the event waits for the reply. Locking an unlocked piece sets
// true and remembers false, and a refusal puts false back.
template <class Exchange>
void ArmorCore::SetLocked(Exchange exchange, int id, bool locked) {
    const Piece piece = GetArmorData(id);
    if (!piece) return;
    const auto settle = [&](bool state) {
        // The inner callback runs after this function has ended, so it copies the piece, the id
        // and the state, although the outer lambda works by reference.
        return Action<>(this, [=] {
            piece->IsLocked = state;
            EventTool::Send(EventKey::OnArmorLockState, id);
        });
    };
    const bool before = std::exchange(piece->IsLocked, locked);
    PostForPiece(exchange, id, settle(locked), settle(before));
}

// Searches from the end, so if the table holds a quality and level twice, the later row counts.
// The pointer leads into the table itself.
const ArmorUpConfig* ArmorCore::UpgradeRow(int quality, int level) {
    const auto& rows = CfgCore::Configs().TbArmorUpConfig.DataList();
    const auto row =
        std::find_if(rows.rbegin(), rows.rend(), [&](auto& r) { return r.Quality == quality && r.Level == level; });
    return row == rows.rend() ? nullptr : &*row;
}

// The row of a level holds the price of leaving it: a piece at level 3 pays the cost in row 3 to
// reach 4. The last level gives null, whatever its own row says.
const std::vector<RewardObj>* ArmorCore::GetUpgradeCost(int quality, int level) {
    const ArmorUpConfig* row = UpgradeRow(quality, level);
    return row && CanUpgradeArmor(quality, level) ? &row->MakeCost : nullptr;
}

bool ArmorCore::IsArmorCanUpdate(const ArmorData& piece) {
    const auto* cost = GetUpgradeCost(piece.config.ArmorQuality, piece.Level);
    return cost && BagCore::Ins().CanPay(*cost);
}

void ArmorCore::UpgradeArmor(int id) {
    // Counts the attempt, so it comes before the checks and the server's answer.
    TrackCore::Ins().Tracking(kTrackUpgrade);
    const Piece piece = GetArmorData(id);
    if (!piece) return;
    PostForPiece(Cmd::ArmorUp, id, {this, [=, this] {
                                        // The cost must be read and paid before LevelUp, which
                                        // moves the piece on to the next and differently priced
                                        // row.
                                        const RewardObj& cost = LevelRow(*piece, piece->Level).MakeCost.at(0);
                                        BagCore::Ins().ReduceItem(cost.RewardID, static_cast<int>(cost.RewardNum));
                                        piece->LevelUp();
                                        if (piece->IsEquipped) UpdateArmorEntrys();
                                        EventTool::Send(EventKey::OnArmorLevelUp, id);
                                    }});
}

// Sums from scratch instead of adding and subtracting, so no rest of a removed piece can remain.
// The player's attributes are updated once the sums are complete.
void ArmorCore::UpdateArmorEntrys() {
    armorEntrys.Clear();
    const auto add = [&](const ArmorEntryValue& entry) { armorEntrys.Add(entry.kind, entry.values); };
    for (const Piece& piece : armorDatas) {
        if (!piece->IsEquipped) continue;
        add(piece->MainEntry);
        std::ranges::for_each(piece->Entries, add);
        add(piece->SpecialEntry);
    }
    PlayerCore::Ins().PlayerAttr().UpdateEquipAttr();
    RefreshArmorLvUpRedPoint();
}

// Can light the dot but does not put it out. Only worn pieces count.
void ArmorCore::RefreshArmorLvUpRedPoint() const {
    const auto upgradable = [](const Piece& piece) { return piece->IsEquipped && IsArmorCanUpdate(*piece); };
    if (isCheckArmorLvUpRedPoint && std::ranges::any_of(armorDatas, upgradable)) {
        RedPointCore::Ins().OpenRedPoint(E_RedPoint::WorkBenchEquip);
    }
}

// Worn pieces take up a slot too. With 10 slots, the tenth piece makes the type full.
bool ArmorCore::IsArmorMaxCount(int type) const {
    return std::ssize(ArmorDatasByType(type)) >= UnlockedSlots(type);
}

// Changes the local counts only and posts nothing. It reaches the types already in the map, which
// Init fills.
void ArmorCore::UnLockAllSlots() {
    for (auto& [type, slots] : unlockedSlots) slots = maxSlots;
}

void ArmorCore::UnLockGrid(int type) {
    protos::ArmorCellUnlockReq request;
    request.set_type(type);
    HttpMgr::Post(Cmd::ArmorCellUnlock, request, {this, [this](const protos::ArmorCellUnlockResp& reply) {
                                                      if (!Succeeded(reply)) return;
                                                      // The server sends the new total, not an increase,
                                                      // so applying the same reply twice would do no harm.
                                                      unlockedSlots[reply.type()] = reply.cellcount();
                                                      EventTool::Send(EventKey::OnArmorUnlockedSlots);
                                                  }});
}

bool ArmorCore::CanDecomposeArmorType(int type) const {
    return std::ranges::any_of(ArmorDatasByType(type), [](const Piece& piece) { return CanDecomposeArmor(*piece); });
}

// Adds up the costs of the levels already climbed, returns a share of them and adds the piece's
// own conversion amount. At level 3 with costs of 10 and 20, a ratio of 0.5 and a base of 5, that
// is 0.5 * 30 + 5 = 20. A level 1 piece gives just the base, and an unknown id 0. Fractions are
// cut off.
int ArmorCore::GetDecomposeReturnCount(int id) const {
    const Piece piece = GetArmorData(id);
    if (!piece) return 0;
    int64_t invested = 0;
    for (int level = 1; level < piece->Level; ++level) invested += LevelRow(*piece, level).MakeCost.at(0).RewardNum;
    const auto base = static_cast<float>(piece->config.ArmorConversion.at(0).RewardNum);
    return static_cast<int>(decomposeReturnRatio * static_cast<float>(invested) + base);
}

// Each piece is rounded down before it is added, so two pieces worth 17.5 count as 34. Worn and
// locked pieces are left out of both the ids and the count.
DecomposeInfos ArmorCore::GetDecomposeReturnCountByQuality(int quality) const {
    DecomposeInfos batch;
    for (const Piece& piece : armorDatas) {
        if (piece->config.ArmorQuality != quality || !CanDecomposeArmor(*piece)) continue;
        batch.ids.push_back(piece->Id);
        batch.count += GetDecomposeReturnCount(piece->Id);
    }
    return batch;
}

void ArmorCore::DecomposeArmors(std::vector<int> ids) {
    protos::ArmorConversionReq request;
    request.mutable_uniqueid()->Add(ids.begin(), ids.end());
    HttpMgr::Post(Cmd::ArmorConversion, request, {this, [=, this](const protos::ArmorConversionResp& reply) {
                                                      if (!Succeeded(reply)) return;
                                                      // The bonus sums are not rebuilt here, so the ids
                                                      // should name pieces that are not worn, as those
                                                      // from GetDecomposeReturnCountByQuality do.
                                                      for (const int id : ids) std::erase(armorDatas, GetArmorData(id));
                                                      // What the bag gains is what the server sends, not
                                                      // the count worked out beforehand by
                                                      // GetDecomposeReturnCount.
                                                      for (const protos::PropItem& item : reply.props())
                                                          BagCore::Ins().AddItemLocal(item);
                                                      EventTool::Send(EventKey::OnArmorDecompose);
                                                  }});
}

}  // namespace nf
