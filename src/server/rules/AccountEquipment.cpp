// Weapons and armour.
#include <cmath>

#include "server/rules/Account.h"

namespace nf::server {
namespace {

// An entry that was not rolled keeps id 0 and no values, and Value() then gives 0, so RollArmor
// copies every entry into a piece without checking for a miss.
struct RolledEntry {
    float Value() const { return values.empty() ? 0 : values.front(); }

    int id = 0;
    std::vector<float> values;
};

/// An entry of one of the libraries, with a stat that is not yet in `taken`. None if there is no such entry.
RolledEntry RollEntry(const Tables& tables, Dice& dice, const std::vector<int>& libraries, std::vector<int>& taken) {
    // A row that is not offered weighs 0, so it adds nothing to the running total in Dice::Pick
    // and cannot be chosen. If no row is offered, the total is 0 and the pick is null.
    const ArmorEntryConfig* row = dice.Pick(tables.TbArmorEntryConfig.DataList(), [&](const ArmorEntryConfig& each) {
        const bool offered = Contains(libraries, each.EntryLibraryID) && !Contains(taken, each.ArmorEntry.ArmorEntry);
        return offered ? each.RandomWeight : 0;
    });
    if (!row) return {};

    const ArmorEntryObj& entry = row->ArmorEntry;
    // What is remembered is the stat and not the row's id, so another row with the same stat is
    // ruled out too, even if it comes from a different library.
    taken.push_back(entry.ArmorEntry);
    RolledEntry rolled{.id = row->ID};
    for (size_t i = 0; i < entry.ArmorEntryMinNum.size(); ++i) {
        // Whole bounds give a whole value. Any other is a share, shown to a tenth of a per cent.
        const float low = entry.ArmorEntryMinNum[i], high = entry.ArmorEntryMaxNum.at(i);
        // Bounds of 0.05 and 0.1 with a draw of 0.07346 give 73.46, rounded to 73, and so 0.073.
        // Between whole bounds the draw is still a fraction, and rounding it leaves each end half
        // the chance of an inner value: from 10 to 12, only draws below 10.5 give 10, while 10.5
        // to 11.5 gives 11.
        const float steps = low == std::floor(low) && high == std::floor(high) ? 1 : 1000;
        rolled.values.push_back(std::round(dice.Between(low, high) * steps) / steps);
    }
    return rolled;
}

}  // namespace

saved::Weapon* Account::FindWeapon(int id) {
    return FindBy(*state.mutable_weapons(), &saved::Weapon::id, id);
}

// A slot is a weapon type. The first equipped weapon of that type is the answer, which relies on
// GiveWeapon and Equip never leaving two of one type equipped.
saved::Weapon* Account::WeaponInSlotOf(int weaponId) {
    const WeaponType type = tables.TbWeaponConfig[weaponId].WeaponType;
    for (saved::Weapon& weapon : *state.mutable_weapons()) {
        if (weapon.equipped() && tables.TbWeaponConfig[weapon.id()].WeaponType == type) return &weapon;
    }
    return nullptr;
}

bool Account::IsLoadedWith(const saved::Weapon& weapon, int itemId) const {
    return weapon.equipped() && tables.TbWeaponConfig[weapon.id()].BulletID == itemId;
}

// The bonuses of the raised parts are summed first and rounded once: two parts of 1.5 add 3
// rounds, where rounding each would add 4. With a capacity of 30, that bonus and 20 rounds loaded,
// there is room for 13. The floor of 0 keeps Reload from paying a negative number of rounds.
int Account::MagazineRoom(const saved::Weapon& weapon) const {
    float bonus = 0;
    for (const int partId : weapon.raised_parts()) {
        for (const WeaponEntryObj& entry : tables.TbWeaponPartConfig[partId].WeaponEntry) {
            if (entry.WeaponEntryType == WeaponEntry::BulletCapacity) bonus += entry.WeaponEntryNum.at(0);
        }
    }
    const int capacity = tables.TbWeaponConfig[weapon.id()].BulletCapacity + static_cast<int>(std::nearbyint(bonus));
    return std::max(0, capacity - weapon.magazine());
}

// The same number goes to Pay and into the magazine, so it is settled before either changes. With
// room for 13 and mostRounds at 10, 10 rounds are loaded.
void Account::Reload(saved::Weapon& weapon, int mostRounds) {
    const int rounds = std::min(mostRounds, MagazineRoom(weapon));
    Pay(tables.TbWeaponConfig[weapon.id()].BulletID, rounds);
    weapon.set_magazine(weapon.magazine() + rounds);
}

// False means that the weapon is already owned and nothing has changed. GrantWeapon relies on this
// to tell a duplicate.
bool Account::GiveWeapon(int id) {
    if (FindWeapon(id)) return false;
    const WeaponConfig& config = tables.TbWeaponConfig[id];
    // Looked up before the new weapon is marked as equipped, or it could find itself. A new weapon
    // is equipped only if no other of its type is, which keeps one to a slot.
    const bool slotIsEmpty = !WeaponInSlotOf(id);
    saved::Weapon& weapon = *state.add_weapons();
    weapon.set_id(id);
    weapon.set_level(id == kLevelTenWeapon ? 10 : 1);
    weapon.set_equipped(slotIsEmpty);
    // A bottle is its own ammunition, which arrives with the pick-up that follows.
    weapon.set_magazine(config.WeaponType == WeaponType::Thrower ? 0 : config.BulletCapacity);
    UnlockFormulaFor(config.BulletID);
    return true;
}

// The old weapon is unloaded before the new one is loaded, so that rounds they share are there for
// the reload. Equipping a weapon that is already equipped takes the same path: its magazine goes
// back to the bag and is filled again from there. A weapon that is not owned is refused.
void Account::Equip(int weaponId) {
    saved::Weapon& weapon = Found(FindWeapon(weaponId));
    if (saved::Weapon* previous = WeaponInSlotOf(weaponId)) {
        previous->set_equipped(false);
        const int rounds = tables.TbWeaponConfig[previous->id()].BulletID;
        if (rounds > 0) {
            // Past the carry limit if need be: changing weapons loses nothing.
            ItemEntry(rounds).set_count(Count(rounds) + previous->magazine());
            previous->set_magazine(0);
        }
    }
    weapon.set_equipped(true);
    const int rounds = tables.TbWeaponConfig[weaponId].BulletID;
    if (rounds > 0) Reload(weapon, static_cast<int>(ItemEntry(rounds).count()));
}

// Lists all the parts that the table has for this weapon, raised or not, and flags the raised
// ones.
protos::WeaponItem Account::DescribeWeapon(const saved::Weapon& weapon) const {
    protos::WeaponItem item;
    item.set_weaponid(weapon.id());
    item.set_weaponupid(WeaponLevelId(weapon.id(), weapon.level()));
    item.set_isequipped(weapon.equipped());
    item.set_magazinenum(weapon.magazine());
    for (const WeaponPartConfig* row : catalog.PartsOf(weapon.id())) {
        protos::PartItem& part = *item.add_parts();
        part.set_partid(row->ID);
        part.set_isupd(Contains(weapon.raised_parts(), row->ID));
    }
    return item;
}

protos::ArmorItem* Account::FindArmor(int uniqueId) {
    return FindBy(*state.mutable_armor(), &protos::ArmorItem::id, uniqueId);
}

// Types count from 1 and the cells are stored from index 0. The result can fall below 0, since
// GiveArmor adds a piece without asking here: 20 cells and 22 pieces give -2.
int Account::FreeArmorCells(int type) const {
    const auto owned = std::count_if(state.armor().begin(), state.armor().end(),
                                     [&](const protos::ArmorItem& piece) { return piece.armortype() == type; });
    return state.armor_cells(type - 1) - static_cast<int>(owned);
}

// Makes a piece with its own unique id but does not add it to the account, so that GiveArmor can
// store it and SendMail can put it in a letter.
protos::ArmorItem Account::RollArmor(int armorId) {
    const ArmorConfig& config = tables.TbArmorConfig[armorId];
    // The main entry has a list of its own, so its stat may turn up again among the others. The
    // four extra entries and the special one share `taken` and never repeat a stat among
    // themselves.
    std::vector<int> takenByMain, taken;
    const auto roll = [&](const std::vector<int>& libraries) { return RollEntry(tables, dice, libraries, taken); };
    const RolledEntry main = RollEntry(tables, dice, config.MainEntry, takenByMain);
    // A braced list is evaluated from left to right, so Entry1 chooses first and each later roll
    // sees the stats already taken. Changing the order changes what a given seed produces.
    const RolledEntry extra[] = {roll(config.Entry1), roll(config.Entry2), roll(config.Entry3), roll(config.Entry4)};
    const RolledEntry special = roll(config.SpecialEntry);

    protos::ArmorItem piece;
    piece.set_id(NewUniqueId());
    piece.set_armorid(armorId);
    piece.set_armortype(config.ArmorType);
    piece.set_armorlevel(1);
    piece.set_mainentry(main.id);
    piece.set_mainvalue(main.Value());
    piece.set_entry1(extra[0].id);
    piece.set_value1(extra[0].Value());
    piece.set_entry2(extra[1].id);
    piece.set_value2(extra[1].Value());
    piece.set_entry3(extra[2].id);
    piece.set_value3(extra[2].Value());
    piece.set_entry4(extra[3].id);
    piece.set_value4(extra[3].Value());
    piece.set_specialentry(special.id);
    // The special entry keeps all its values, while the main and extra entries keep only their
    // first.
    Append(piece.mutable_specialvalue(), special.values);
    return piece;
}

const protos::ArmorItem& Account::GiveArmor(int armorId) {
    protos::ArmorItem piece = RollArmor(armorId);
    return *state.add_armor() = std::move(piece);
}

// The condition serves as a weight of 1 or 0, so all matching rows are equally likely. If none
// matches, the request is refused with CfgNotFound.
int Account::PickArmor(int type, int quality) {
    const ArmorConfig* row = dice.Pick(tables.TbArmorConfig.DataList(), [&](const ArmorConfig& each) {
        return each.InRandomLibrary == 1 && each.ArmorType == type && each.ArmorQuality == quality;
    });
    return Found(row, ErrCode::CfgNotFound).ID;
}

int Account::OpenArmorBox(int boxId) {
    const RandomArmorConfig& box = tables.TbRandomArmorConfig[boxId];
    // The pick points into QualityWeight itself, so its distance from the start is the index of
    // the quality. With weights of 70, 25 and 5, a roll of 80 is past 70 but below 95, which gives
    // index 1. If no weight is above 0, the first quality is used.
    const int* weight = dice.Pick(box.QualityWeight);
    return PickArmor(box.ArmorType, box.ArmorQuality.at(weight ? weight - box.QualityWeight.data() : 0));
}

}  // namespace nf::server
