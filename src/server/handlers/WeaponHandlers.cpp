// Weapons, their levels and parts, the weapon draw, and talents.
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

enum DrawType { kOneDraw = 1, kTenDraws };

constexpr int kEpic = 3, kLegendary = 4;
constexpr int kCoinsPerTicket = 100;

/// The owned weapon that is at the level of that upgrade row.
saved::Weapon& WeaponAt(Account& account, int levelId) {
    // The row id names the weapon and the level the game believes it has. Once a weapon has gone
    // from level 3 to 4, a repeated request with the row of level 3 is refused instead of being
    // charged again.
    const WeaponUpConfig& row = RowOf(account.tables.TbWeaponUpConfig, levelId);
    saved::Weapon& weapon = Found(account.FindWeapon(row.WeaponID));
    Require(weapon.level() == row.Level);
    return weapon;
}

// A level's row holds the price of the step up from it, so the price of reaching level 4 is found
// in the row of level 3.
int64_t PriceOfLeaving(const Tables& tables, int weaponId, int level) {
    return tables.TbWeaponUpConfig[WeaponLevelId(weaponId, level)].Cost.at(0).RewardNum;
}

// Goes through Grant and not straight to the bag, so that the reply reports what was really added
// under the carry limit.
template <class Reply>
void Refund(Account& account, int itemId, int64_t count, Reply& reply) {
    Loot loot;
    account.Grant({{{RewardType::Item, itemId, count}}}, loot);
    Hand(loot, reply);
}

void OnWeaponUp(Call& call, const WeaponUpReq& request, WeaponUpResp& reply) {
    saved::Weapon& weapon = WeaponAt(*call.account, request.weaponupid());
    const WeaponConfig& config = call.tables.TbWeaponConfig[weapon.id()];
    Require(weapon.level() < config.MaxLV, ErrCode::ExceedLimit);
    // Pay refuses when there is too little material, so it has to come before the level is raised.
    // The price is likewise that of the level being left.
    call.account->Pay(kWeaponMaterial, PriceOfLeaving(call.tables, weapon.id(), weapon.level()));
    weapon.set_level(weapon.level() + 1);
    AdvanceTasks(*call.account, AchieveFunction::WeaponBreakMaxType, static_cast<int>(config.WeaponType));
    reply.set_weaponupid(WeaponLevelId(weapon.id(), weapon.level()));
}

void OnWeaponReset(Call& call, const WeaponResetReq& request, WeaponResetResp& reply) {
    saved::Weapon& weapon = WeaponAt(*call.account, request.weaponupid());
    // At level 1 nothing has been spent, so there is nothing to reset.
    Require(weapon.level() > 1);
    int64_t spent = 0;
    // Adds up the steps that were paid for: a weapon at level 4 returns the prices of leaving
    // levels 1, 2 and 3. The sum has to be taken before the level is set back.
    for (int level = 1; level < weapon.level(); ++level) spent += PriceOfLeaving(call.tables, weapon.id(), level);
    weapon.set_level(1);
    Refund(*call.account, kWeaponMaterial, spent, reply);
    // A reset counts towards the advertisement tasks, just like shop goods that cost an
    // advertisement.
    AdvanceTasks(*call.account, AchieveFunction::ADs);
    reply.set_weaponupid(WeaponLevelId(weapon.id(), 1));
}

void OnPartUp(Call& call, const PartUpReq& request, PartUpResp&) {
    const WeaponPartConfig& part = RowOf(call.tables.TbWeaponPartConfig, request.partid());
    saved::Weapon& weapon = Found(call.account->FindWeapon(part.WeaponID));
    Require(!Contains(weapon.raised_parts(), part.ID), ErrCode::ExceedLimit);
    // The price goes by how many parts are raised, whichever is chosen.
    const auto parts = call.catalog.PartsOf(weapon.id());
    const auto costOf = [&](const WeaponPartConfig* row) {
        return call.tables.TbWeaponPartUpConfig[row->ID].Cost.at(0);
    };
    // The last part's row decides which item is paid, the row at the number of raised parts
    // decides how much. With two parts raised, the amount comes from the third row. Paying comes
    // before the part is added, since adding it would move the index on.
    call.account->Pay(costOf(parts.back()).RewardID, costOf(parts.at(weapon.raised_parts_size())).RewardNum);
    weapon.add_raised_parts(part.ID);
}

/// The story hands out the same weapons in every run. This reply cannot carry a conversion, so a repeat gives nothing.
void OnAddWeapon(Call& call, const AddWeaponReq& request, AddWeaponResp&) {
    call.account->GiveWeapon(RowOf(call.tables.TbWeaponConfig, request.weaponid()).ID);
}

void OnEquipWeapon(Call& call, const EquipWeaponReq& request, EquipWeaponResp&) {
    call.account->Equip(request.weaponid());
}

// Picks one weapon by weight and moves both guarantee counters on. It does not give the weapon;
// the caller grants it.
int DrawWeapon(Account& account, const WeaponPoolConfig& pool) {
    saved::Account& state = account.state;
    const int sinceEpic = state.draws_without_epic() + 1, sinceLegendary = state.draws_without_legendary() + 1;
    // Both counters include the present draw. With Guarantee3 at 10 and nine draws without an
    // epic, this is the tenth and its lowest quality is epic. The legendary guarantee is tested
    // first, so it wins when both fall due together.
    const int lowest = sinceLegendary >= pool.Guarantee4 ? kLegendary : sinceEpic >= pool.Guarantee3 ? kEpic : 0;
    const auto weightOf = [&](const WeaponLotteryConfig& row) {
        return row.WeaponPoolID == pool.ID && row.WeaponQuality >= lowest ? row.Weight : 0;
    };
    const WeaponLotteryConfig& won =
        Found(account.dice.Pick(account.tables.TbWeaponLotteryConfig.DataList(), weightOf), ErrCode::CfgNotFound);
    // A legendary also satisfies the epic guarantee and resets both counters; an epic resets only
    // its own.
    state.set_draws_without_epic(won.WeaponQuality >= kEpic ? 0 : sinceEpic);
    state.set_draws_without_legendary(won.WeaponQuality >= kLegendary ? 0 : sinceLegendary);
    return won.WeaponID;
}

void OnWeaponLottery(Call& call, const WeaponLotteryReq& request, WeaponLotteryResp& reply) {
    Account& account = *call.account;
    Require(request.type() == kOneDraw || request.type() == kTenDraws);
    const bool ten = request.type() == kTenDraws;
    const WeaponPoolConfig& pool = call.tables.TbWeaponPoolConfig[kWeaponPool];
    const int64_t price = (ten ? pool.Draw10Cost : pool.Draw1Cost).RewardNum;
    // Tickets go first and coins cover the rest: a price of 10 with 4 tickets in the bag takes 4
    // tickets and 600 coins. With enough tickets the coin payment is 0, which Pay accepts even
    // from an empty purse.
    const int64_t tickets = std::min<int64_t>(price, account.Count(kDrawTickets));
    account.Pay(kDrawTickets, tickets);
    account.Pay(kCoins, (price - tickets) * kCoinsPerTicket);

    // The draws run one after another, because each depends on the counters the previous one left
    // and on the weapons already won. A weapon drawn twice among the ten is a duplicate the second
    // time.
    for (int left = ten ? 10 : 1; left > 0; --left) {
        WeaponIdPropItem& drawn = *reply.add_weapon();
        drawn.set_weaponid(DrawWeapon(account, pool));
        // A fresh Loot per draw keeps the items of a converted duplicate with the weapon they came
        // from.
        Loot loot;
        account.Grant({{{RewardType::Weapon, drawn.weaponid(), 1}}}, loot);
        // Without any item the game would take a duplicate for a new weapon, and set it back to level 1.
        if (loot.weapons.empty() && loot.items.empty()) loot.items.push_back(Stack(kCoins, 0));
        Append(drawn.mutable_prop(), loot.items);
    }
    reply.set_type(request.type());
    ReportGuarantees(account, reply);
}

// The limit is stored with the pills in the bag, so the talent has to change it there. With an
// entry value of 2, a sign of +1 turns a limit of 3 into 5, and -1 turns it back.
void ApplyPillLimit(Account& account, const TalentConfig& talent, int sign) {
    PropItem* pills = account.FindItem(kPill);
    if (talent.ID != kPillLimitTalent || !pills) return;
    pills->set_limit(pills->limit() + sign * static_cast<int>(talent.EntryNum.at(0)));
}

void OnTalentUp(Call& call, const TalentUpReq& request, TalentUpResp&) {
    Account& account = *call.account;
    const TalentConfig& talent = RowOf(call.tables.TbTalentConfig, request.talentid());
    const auto isActive = [&](int id) { return Contains(account.state.talents(), id); };
    Require(!isActive(talent.ID), ErrCode::ExceedLimit);
    // One active predecessor is enough, and a talent without predecessors is open from the start.
    Require(talent.PreTalent.empty() || std::any_of(talent.PreTalent.begin(), talent.PreTalent.end(), isActive));
    account.Pay(kTalentPoints, talent.Cost.at(0).RewardNum);
    account.state.add_talents(talent.ID);
    ApplyPillLimit(account, talent, +1);
    AdvanceTasks(account, AchieveFunction::TalentUpgradeIDLv, talent.ID);
    AdvanceTasks(account, AchieveFunction::TalentUpgradeTypeLv, talent.Type);
}

void OnTalentReset(Call& call, const NoBody&, TalentResetResp& reply) {
    Account& account = *call.account;
    int64_t spent = 0;
    // The limit changes are undone while the list still says which talents were active; clearing
    // it first would lose both them and the sum.
    for (const int id : account.state.talents()) {
        spent += call.tables.TbTalentConfig[id].Cost.at(0).RewardNum;
        ApplyPillLimit(account, call.tables.TbTalentConfig[id], -1);
    }
    account.state.clear_talents();
    Refund(account, kTalentPoints, spent, reply);
    AdvanceTasks(account, AchieveFunction::ADs);
}

}  // namespace

// An unowned weapon gives an empty description and an id missing from the table gives no
// ammunition, so the reply is complete in either case.
void ReportAmmunition(Account& account, const EquipWeaponReq& request, EquipWeaponResp& reply) {
    const saved::Weapon* weapon = account.FindWeapon(request.weaponid());
    *reply.mutable_info() = weapon ? account.DescribeWeapon(*weapon) : WeaponItem();
    const WeaponConfig* config = account.tables.TbWeaponConfig.GetOrDefault(request.weaponid());
    reply.set_bagnum(config ? account.Count(config->BulletID) : 0);
}

void AddWeaponRoutes(Routes& routes) {
    routes.Add(Cmd::WeaponUp, OnWeaponUp);
    routes.Add(Cmd::WeaponReset, OnWeaponReset);
    routes.Add(Cmd::PartUp, OnPartUp);
    routes.Add(Cmd::AddWeapon, OnAddWeapon);
    routes.Add(Cmd::EquipWeapon, OnEquipWeapon);
    routes.Add(Cmd::WeaponLottery, OnWeaponLottery);
    routes.Add(Cmd::TalentUp, OnTalentUp);
    routes.Add(Cmd::TalentReset, OnTalentReset);
}

}  // namespace nf::server
