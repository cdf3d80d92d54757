// One player's account for the length of a request, and the changes that several messages make to it.
//
// Replies carry gains, never balances, and the game adds them to its own copy. So every rule here has to come to the
// same result as the game's managers do.
#pragma once

#include <span>

#include "server/rules/Catalog.h"
#include "server/rules/Dice.h"
#include "server/rules/Ids.h"
#include "server/rules/Lists.h"
#include "server/rules/Refusal.h"
#include "store/Saved.pb.h"

namespace nf::server {

/// What the request shows about the room in the game's own bag. Reloads are never reported, so that bag can have more
/// room for ammunition than the server's. It never has less.
enum class Room {
    Unknown,
    /// The game found room for at least one, and has not reported what it spent lately.
    Some,
    /// The game has reported what it spent, and found room for all of it.
    Checked,
};

/// What a grant has given, in the shapes that replies carry.
struct Loot {
    std::vector<protos::PropItem> items;
    std::vector<protos::ArmorItem> armor;
    std::vector<int> weapons;
    /// Items beyond their carry limits, which were not given.
    std::vector<RewardObj> overflow;
};

protos::PropItem Stack(int id, int64_t count);
/// The game's own name for a player who has chosen none.
std::string ShownNick(const std::string& nick, int uid);

class Account {
public:
    Account(const Catalog& catalog, Dice& dice, int64_t now, saved::Account state);

    /// Fills in what a new account starts with.
    void SetUp();
    /// Applies what the passing of time has changed: daily and weekly limits, expired mail.
    void CatchUp();

    int Uid() const { return state.uid(); }
    bool HasMonthCard() const { return state.shop().month_card_end() > now; }
    /// One above the highest star whose challenges are all passed.
    int UnlockedStar() const;
    int NewUniqueId();

    /// Adds experience, and gives what the levels reached give.
    void GainExp(int exp, Loot& loot);
    void SetRevivePoint(int pointId);
    void FinishTutorial(int id);

    // The bag (AccountBag.cpp).

    protos::PropItem* FindItem(int id);
    int Count(int itemId) const;
    /// How many more fit.
    int RoomFor(int itemId, Room room = Room::Unknown) const;
    /// Returns how many were added: as many as fit.
    int GiveItem(int id, int64_t count, Room room = Room::Unknown);
    /// Refuses if the bag holds too few.
    void Pay(int itemId, int64_t count);
    /// Takes what a WeaponBullets entry reports, or what is left of it.
    void Spend(int weaponId, int itemId, int count);
    void UnlockFormulaFor(int itemId);

    // Weapons and armour (AccountEquipment.cpp).

    saved::Weapon* FindWeapon(int id);
    /// Loaded, and equipped if its slot is empty. False, and nothing changes, if it is already owned.
    bool GiveWeapon(int id);
    /// Empties the slot's weapon into the bag, and fills the new one from it.
    void Equip(int weaponId);
    protos::WeaponItem DescribeWeapon(const saved::Weapon& weapon) const;

    protos::ArmorItem* FindArmor(int uniqueId);
    int FreeArmorCells(int type) const;
    /// A new piece with rolled entries, which the account does not own yet.
    protos::ArmorItem RollArmor(int armorId);
    const protos::ArmorItem& GiveArmor(int armorId);
    /// A row of the armour table.
    int PickArmor(int type, int quality);
    int OpenArmorBox(int boxId);

    // Rewards and mail (AccountRewards.cpp).

    /// A weapon that is already owned turns into items.
    void Grant(std::span<const RewardObj> rewards, Loot& loot, Room room = Room::Unknown);
    /// The goods' contents, and what a card or the advanced pass brings about.
    void GrantGoods(const MallConfig& goods, Loot& loot, Room room = Room::Unknown);
    /// Counts the goods against its purchase limit.
    void CountPurchase(int goodsId);
    /// `days` until it expires; 0 for never.
    void SendMail(const Letter& letter, const Gift& gift, int days = 0);
    /// Mails rewards that cannot be handed over in the reply, if there are any.
    void SendParcel(const std::vector<RewardObj>& rewards);

    const Catalog& catalog;
    const Tables& tables;
    Dice& dice;
    const int64_t now;
    saved::Account state;

private:
    protos::PropItem& ItemEntry(int id);
    int MagazineRoom(const saved::Weapon& weapon) const;
    bool IsLoadedWith(const saved::Weapon& weapon, int itemId) const;
    void Reload(saved::Weapon& weapon, int mostRounds);
    void MoveExcessToMagazines(int itemId);
    saved::Weapon* WeaponInSlotOf(int weaponId);
    void GrantItem(const RewardObj& reward, Loot& loot, Room room);
    void GrantWeapon(int id, Loot& loot);
};

}  // namespace nf::server
