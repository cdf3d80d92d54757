// Items. Of ammunition the server knows the total exactly, but not how much of it has been moved into a magazine.
#include "server/rules/Account.h"

namespace nf::server {

protos::PropItem* Account::FindItem(int id) {
    return FindBy(*state.mutable_items(), &protos::PropItem::id, id);
}

// Creates a missing entry with a count of 0 and the table's limit. From then on the entry's own
// limit counts, since a talent can change it.
protos::PropItem& Account::ItemEntry(int id) {
    if (protos::PropItem* entry = FindItem(id)) return *entry;
    protos::PropItem& entry = *state.add_items() = Stack(id, 0);
    entry.set_limit(tables.TbItemConfig[id].Limit.at(0));
    return entry;
}

int Account::Count(int itemId) const {
    const protos::PropItem* entry = FindBy(state.items(), &protos::PropItem::id, itemId);
    return entry ? static_cast<int>(entry->count()) : 0;
}

// Unknown trusts the server's bag alone. Checked adds the free space in magazines that take this
// item. Some promises at least one for pills and for ammunition of owned weapons: a full bag of
// 100 out of 100 still yields 1.
int Account::RoomFor(int itemId, Room room) const {
    const protos::PropItem* entry = FindBy(state.items(), &protos::PropItem::id, itemId);
    int64_t free = entry ? entry->limit() - entry->count() : tables.TbItemConfig[itemId].Limit.at(0);
    bool spentUnreported = itemId == kPill;
    for (const saved::Weapon& weapon : state.weapons()) {
        if (!IsLoadedWith(weapon, itemId)) continue;
        spentUnreported = true;
        if (room == Room::Checked) free += MagazineRoom(weapon);
    }
    // A bag above its limit, as after a lowered limit, counts as having no room and not as
    // negative room.
    return Raised(0, std::max<int64_t>(free, room == Room::Some && spentUnreported ? 1 : 0));
}

int Account::GiveItem(int id, int64_t count, Room room) {
    // The minimum is taken in 64 bits, so a huge count is cut to the room before it is narrowed.
    const int gained = static_cast<int>(std::min<int64_t>(count, RoomFor(id, room)));
    if (gained <= 0) return 0;
    protos::PropItem& entry = ItemEntry(id);
    // Tested before the count is raised, so that only a stack that was empty is noted.
    if (entry.count() == 0) AddOnce(state.mutable_unannounced_items(), id);
    entry.set_count(entry.count() + gained);
    MoveExcessToMagazines(id);
    return gained;
}

// The check comes before the change, so a refusal leaves the bag as it was. A missing entry passes
// only if nothing is to be paid.
void Account::Pay(int itemId, int64_t count) {
    Require(Count(itemId) >= count, ErrCode::PropNotEnough);
    if (protos::PropItem* entry = FindItem(itemId)) entry->set_count(entry->count() - count);
}

void Account::Spend(int weaponId, int itemId, int count) {
    if (saved::Weapon* weapon = FindWeapon(weaponId)) {
        saved::Run& run = *state.mutable_run();
        run.set_bullets(Raised(run.bullets(), count));
        state.mutable_statistics()->set_bullets(Raised(state.statistics().bullets(), count));

        // The magazine is emptied before the bag is touched: 30 rounds with 12 in the magazine
        // take those 12 and leave 18 for the bag.
        const int fromMagazine = std::min(count, weapon->magazine());
        weapon->set_magazine(weapon->magazine() - fromMagazine);
        count -= fromMagazine;
    }
    // Capped at what the bag holds, so a report above the server's count empties the bag instead
    // of being refused.
    Pay(itemId, std::min(count, Count(itemId)));
}

void Account::MoveExcessToMagazines(int itemId) {
    // The game found room for more than the server's bag holds, so it must have reloaded.
    const protos::PropItem& entry = ItemEntry(itemId);
    for (saved::Weapon& weapon : *state.mutable_weapons()) {
        // Worked out anew for each weapon, because a reload lowers the count. With 130 held
        // against a limit of 100, a first magazine that takes 20 leaves 10 for the next.
        const int excess = Count(itemId) - entry.limit();
        if (excess > 0 && IsLoadedWith(weapon, itemId)) Reload(weapon, excess);
    }
}

void Account::UnlockFormulaFor(int itemId) {
    if (const FormulaConfig* formula = catalog.FormulaFor(itemId)) AddOnce(state.mutable_formulas(), formula->ID);
}

}  // namespace nf::server
