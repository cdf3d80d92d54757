// Rewards, goods and mail.
#include <fmt/chrono.h>

#include "server/rules/Account.h"
#include "server/rules/Calendar.h"

namespace nf::server {
namespace {

constexpr int kMonthCardDays = 30;

}  // namespace

// `room` matters only to items. A weapon reward gives one weapon whatever its RewardNum, and
// reward types without a case are skipped.
void Account::Grant(std::span<const RewardObj> rewards, Loot& loot, Room room) {
    for (const RewardObj& reward : rewards) {
        const int id = reward.RewardID;
        switch (reward.RewardType) {
            case RewardType::Item: GrantItem(reward, loot, room); break;
            case RewardType::Weapon: GrantWeapon(id, loot); break;
            case RewardType::Equipment:
            case RewardType::RandomEquipment:
                for (int i = 0; i < reward.RewardNum; ++i) {
                    // The box is opened anew on each pass, so a reward of three boxes can give
                    // three different pieces.
                    loot.armor.push_back(GiveArmor(reward.RewardType == RewardType::Equipment ? id : OpenArmorBox(id)));
                }
                break;
            default: break;
        }
    }
}

// Splits a reward into what GiveItem took and what it did not: if 7 of 10 are taken, 7 go to
// `items` and 3 to `overflow`. Gains of the same item are merged into one stack, while overflow
// gets a new entry each time.
void Account::GrantItem(const RewardObj& reward, Loot& loot, Room room) {
    const int id = reward.RewardID;
    const int gained = GiveItem(id, reward.RewardNum, room);
    if (gained < reward.RewardNum) loot.overflow.push_back({RewardType::Item, id, reward.RewardNum - gained});
    if (gained == 0) return;
    if (protos::PropItem* stack = FindBy(loot.items, &protos::PropItem::id, id)) {
        stack->set_count(stack->count() + gained);
    } else {
        loot.items.push_back(Stack(id, gained));
    }
}

void Account::GrantWeapon(int id, Loot& loot) {
    if (GiveWeapon(id)) {
        loot.weapons.push_back(id);
        return;
    }
    const WeaponConfig& config = tables.TbWeaponConfig[id];
    // GiveWeapon has just failed, which happens only when the weapon is owned, so the look-up
    // cannot be null.
    saved::Weapon& weapon = *FindWeapon(id);
    weapon.set_duplicates(weapon.duplicates() + 1);
    // The count already includes this duplicate. With a PriorityConversionNum of 2, the first and
    // second duplicates get the priority conversion and the third gets the ordinary one.
    const bool priority = weapon.duplicates() <= config.PriorityConversionNum;
    for (const RewardObj& reward : priority ? config.PriorityRepetitiveConversion : config.RepetitiveConversion) {
        GrantItem(reward, loot, Room::Unknown);
    }
}

void Account::GrantGoods(const MallConfig& goods, Loot& loot, Room room) {
    saved::Shop& shop = *state.mutable_shop();
    // A copy, because the doubling below must not reach the table.
    std::vector<RewardObj> rewards = goods.Reward;
    // This has to come before AddOnce, after which no purchase would count as the first. Only the
    // first reward in the list is doubled.
    if (goods.IsDouble == 1 && !Contains(shop.ever_bought(), goods.ID)) rewards.at(0).RewardNum *= 2;
    AddOnce(shop.mutable_ever_bought(), goods.ID);

    if (goods.ID == kMonthCardGoods) {
        // A running card is extended and a lapsed one starts from now: with 10 days left the new
        // end is 40 days away, otherwise 30.
        shop.set_month_card_end(std::max(now, shop.month_card_end()) + kMonthCardDays * kSecondsPerDay);
    } else if (goods.ID == kLifetimeCardGoods) {
        shop.set_lifetime_card(true);
        for (int& cells : *state.mutable_armor_cells()) cells = catalog.maxArmorCells;
    } else if (IsAdvancedPassGoods(goods.ID)) {
        if (state.pass().advanced_status() == 0) state.mutable_pass()->set_advanced_status(1);
        // The game ignores the rewards in the reply to this purchase.
        return SendParcel(rewards);
    }
    Grant(rewards, loot, room);
}

void Account::CountPurchase(int goodsId) {
    ++(*state.mutable_shop()->mutable_bought())[goodsId];
}

void Account::SendParcel(const std::vector<RewardObj>& rewards) {
    if (!rewards.empty()) SendMail(catalog.live.parcelLetter, {rewards});
}

// With `days` at 0 or less the mail gets no expiry. Titles and texts are fixed in the account's
// language at the time of sending, and dates are written in UTC.
void Account::SendMail(const Letter& letter, const Gift& gift, int days) {
    saved::Mail& mail = *state.add_mails();
    protos::MailStruct& content = *mail.mutable_content();
    content.set_id(NewUniqueId());
    content.set_userid(Uid());
    content.set_title(letter.title.In(state.language()));
    content.set_body(letter.body.In(state.language()));
    content.set_addtime(fmt::format("{:%Y-%m-%d}", fmt::gmtime(now)));
    if (days > 0) {
        mail.set_expires(now + days * kSecondsPerDay);
        content.set_expiretime(fmt::format("{:%Y-%m-%d %H:%M:%S} +00:00", fmt::gmtime(mail.expires())));
    }

    for (const int id : gift.goods) *content.add_shops() = Stack(id, 1);
    // A weapon is attached once, whatever its count. Equipment is rolled here, so the letter
    // already holds the finished pieces, while random equipment goes in as box ids, one entry of 1
    // for each, with nothing rolled yet.
    for (const auto& [kind, id, count] : gift.rewards) {
        if (kind == RewardType::Item) *content.add_props() = Stack(id, count);
        if (kind == RewardType::Weapon) *content.add_weapons() = Stack(id, 1);
        for (int i = 0; kind == RewardType::Equipment && i < count; ++i) *content.add_armors() = RollArmor(id);
        for (int i = 0; kind == RewardType::RandomEquipment && i < count; ++i)
            *content.add_randomarmors() = Stack(id, 1);
    }
}

}  // namespace nf::server
