// Kills and their drops, pick-ups, carry limits, using and crafting items.
#include <cmath>

#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

/// As many as the game shows. It forgets the oldest without telling.
constexpr int kMaxDrops = 20;
/// The RewardLibraryObj::Type of a line that goes straight into the bag.
constexpr int kGivenAtOnce = 2;
// The BagTag of items whose carry limit can be raised.
constexpr int kAmmunitionTab = 2;
constexpr int kLimitStepPrice = 50;

/// The server is not told which challenge is being played, and goes by the highest star that it could have.
int DifficultyAt(const Account& account, int pointId) {
    return IsChallengePoint(pointId) ? account.UnlockedStar() : account.state.story().difficulty();
}

/// The last entry stands for the difficulties beyond it, and the first for an account that has chosen none yet.
template <class T>
T ForDifficulty(const std::vector<T>& list, int difficulty) {
    if (list.empty()) return T{};
    // With three entries, difficulty 0 takes the first and 5 takes the third. The empty list is
    // handled above because std::clamp needs a lower bound no greater than the upper one.
    return list[static_cast<size_t>(std::clamp(difficulty, 1, static_cast<int>(list.size())) - 1)];
}

// The soul value for the enemy's kind is scaled by difficulty and rounded to nearest, halves away
// from zero: 15 at a power of 1.5 gives 23. An enemy without ExpPower entries gives 0.
int ExpOf(const EnemyConfig& enemy, const EnemyAttributeConfig& level, int difficulty) {
    const int soul = enemy.Type == kBoss ? level.SoulBoss : enemy.Type == kElite ? level.SoulElite : level.SoulOr;
    return static_cast<int>(std::lround(static_cast<float>(soul) * ForDifficulty(enemy.ExpPower, difficulty)));
}

const DropItem& LeaveDrop(Account& account, const LevelDropReq& kill, int id, int count) {
    auto& drops = *account.state.mutable_run()->mutable_drops();
    // The oldest drop goes before the new one is added, so the list never grows past kMaxDrops
    // here.
    if (drops.size() == kMaxDrops) drops.erase(drops.begin());
    DropItem& drop = *drops.Add();
    drop.set_uuid(account.NewUniqueId());
    // A random box is opened when it falls, so the stored drop names a definite piece and
    // OnPickUpDrop has nothing left to roll.
    drop.set_propid(KindOfId(id) == RewardType::RandomEquipment ? account.OpenArmorBox(id) : id);
    drop.set_propnum(count);
    drop.set_x(kill.x());
    drop.set_y(kill.y());
    drop.set_z(kill.z());
    // The reference points into the list of drops; the caller copies it before the next drop can
    // move or erase it.
    return drop;
}

std::vector<const RewardLibraryObj*> RollLines(Dice& dice, const EnemyDorpoutConfig& table) {
    std::vector<const RewardLibraryObj*> lines;
    // The position picked in DropNum is the number of lines to roll: the first entry means none,
    // the third means two. No pick also means none.
    const float* weight = dice.Pick(table.DropNum);
    for (auto left = weight ? weight - table.DropNum.data() : 0; left > 0; --left) {
        // Each round draws from the whole table, so the same line can come up twice. A draw that
        // finds nothing adds nothing.
        if (const auto* line = dice.Pick(table.RewardLibrarys, &RewardLibraryObj::Weight)) lines.push_back(line);
    }
    return lines;
}

void OnLevelDrop(Call& call, const LevelDropReq& request, LevelDropResp& reply) {
    Account& account = *call.account;
    const EnemyConfig& enemy = RowOf(call.tables.TbEnemyConfig, request.enemyid());
    const EnemyAttributeConfig& level = RowOf(call.tables.TbEnemyAttributeConfig, request.enemylv());
    // One test covers all three coordinates, since an infinity or a NaN in any of them makes the
    // sum non-finite. It comes before the kill is counted.
    Require(std::isfinite(request.x() + request.y() + request.z()));
    CountKill(call, enemy, request);

    Loot loot;
    const int difficulty = DifficultyAt(account, request.levelpointid());
    // One entry of BaseDrop names several tables, and each is rolled on its own.
    for (const int tableId : ForDifficulty(enemy.BaseDrop, difficulty).MonsterDrop) {
        for (const RewardLibraryObj* line : RollLines(call.dice, call.tables.TbEnemyDorpoutConfig[tableId])) {
            const int count = call.dice.Between(line->RewardNumMin, line->RewardNumMax);
            // Both conditions are needed: armour on such a line is still left on the ground as a
            // drop.
            if (line->Type == kGivenAtOnce && KindOfId(line->RewardID) == RewardType::Item) {
                account.Grant({{{RewardType::Item, line->RewardID, count}}}, loot);
            } else {
                *reply.add_drops() = LeaveDrop(account, request, line->RewardID, count);
            }
        }
    }

    reply.set_gainexp(ExpOf(enemy, level, difficulty));
    // This can add to the loot, so the items are listed only afterwards. Level and experience are
    // read back after it too, to report the new values.
    account.GainExp(reply.gainexp(), loot);
    reply.set_curlevel(account.state.level());
    reply.set_curexp(account.state.exp());
    Append(reply.mutable_prop(), loot.items);
}

void OnPickUpDrop(Call& call, const PickUpDropReq& request, PickUpDropResp& reply) {
    Account& account = *call.account;
    auto& drops = *account.state.mutable_run()->mutable_drops();
    // A copy, because the next line removes the original from the list.
    const DropItem drop = Found(FindBy(drops, &DropItem::uuid, request.uuid()));
    // Removed before anything is given, so the same uuid cannot be picked up twice. If the bag
    // turns out to be full, the refusal puts the drop back.
    RemoveIf(&drops, [&](const DropItem& each) { return each.uuid() == drop.uuid(); });

    if (KindOfId(drop.propid()) == RewardType::Item) {
        // Part of a stack is enough: gaining 3 of 5 succeeds and the reply says 3, while the drop
        // is gone as a whole.
        const int gained = account.GiveItem(drop.propid(), drop.propnum(), Room::Some);
        Require(gained > 0, ErrCode::BagFull);
        *reply.mutable_prop() = Stack(drop.propid(), gained);
    } else {
        // GiveArmor does not insist on a free cell, which OnAddProp relies on, so the check has to
        // be made here.
        Require(account.FreeArmorCells(call.tables.TbArmorConfig[drop.propid()].ArmorType) > 0, ErrCode::BagFull);
        *reply.mutable_armor() = account.GiveArmor(drop.propid());
    }
}

/// A stack that a request names, narrowed as the game holds it.
std::pair<int, int> IdAndCount(const PropItem& stack) {
    // Checked before narrowing, so that a value too large for int is refused instead of turning
    // into another id or count. A count of 0 passes.
    Require(std::in_range<int>(stack.id()) && std::in_range<int>(stack.count()) && stack.count() >= 0);
    return {static_cast<int>(stack.id()), static_cast<int>(stack.count())};
}

// The limit may be listed under the item or under the point, and the item is tried first. If
// neither is listed, the pick-up is unlimited. A listed key is recorded on first use and refused
// afterwards; login reports the recorded keys to the game.
void TakeOnceOnlyProp(Account& account, int itemId, int pointId) {
    const auto& onceOnly = account.tables.TbMissionSpecialIteamConfig;
    const int key = onceOnly.Contains(itemId) ? itemId : pointId;
    if (!onceOnly.Contains(key)) return;
    Require(!Contains(account.state.story().once_only_pickups(), key), ErrCode::ExceedLimit);
    account.state.mutable_story()->add_once_only_pickups(key);
}

void OnAddProp(Call& call, const AddPropReq& request, AddPropResp& reply) {
    Account& account = *call.account;
    const auto [id, count] = IdAndCount(request.prop());
    TakeOnceOnlyProp(account, id, request.proppointid());
    if (KindOfId(id) == RewardType::Equipment) {
        // Even without a free cell: the prop has already gone from the level.
        *reply.mutable_armor() = account.GiveArmor(RowOf(call.tables.TbArmorConfig, id).ID);
    } else {
        // The pill tutorial's request has no point, and reports no spending.
        const Room room = request.proppointid() == 0 && id == kPill ? Room::Some : Room::Checked;
        *reply.mutable_prop() = Stack(id, account.GiveItem(RowOf(call.tables.TbItemConfig, id).ID, count, room));
    }
}

void OnUseProp(Call& call, const UsePropReq& request, UsePropResp&) {
    const auto [id, count] = IdAndCount(request.prop());
    // IdAndCount lets 0 through, so it is refused here.
    Require(RowOf(call.tables.TbItemConfig, id).IsUse == 1 && count > 0);
    // The server only takes the items away; it keeps no record of their effect.
    call.account->Pay(id, count);
}

void OnPropLimitUp(Call& call, const PropLimitUpReq& request, PropLimitUpResp& reply) {
    const ItemConfig& config = RowOf(call.tables.TbItemConfig, request.propid());
    Require(config.BagTag == kAmmunitionTab);
    PropItem& entry = Found(call.account->FindItem(config.ID));
    const int first = config.Limit.at(0), step = config.Limit.at(1), highest = config.Limit.at(2);
    // A positive step also keeps the division below valid.
    Require(step > 0 && entry.limit() < highest, ErrCode::ExceedLimit);
    // The price rises with each step taken: with a first limit of 100 and a step of 20, a limit of
    // 140 is two steps up, so the next costs 50 * 3 = 150 coins.
    call.account->Pay(kCoins, kLimitStepPrice * ((entry.limit() - first) / step + 1));
    // The last step is cut short at the highest limit.
    entry.set_limit(std::min(entry.limit() + step, highest));
    reply.set_limit(entry.limit());
}

void OnMakeProp(Call& call, const MakePropReq& request, MakePropResp& reply) {
    Account& account = *call.account;
    const FormulaConfig& formula = RowOf(call.tables.TbFormulaConfig, request.id());
    // Formulas are unlocked as new items are announced, in TakeRedDots.
    Require(Contains(account.state.formulas(), formula.ID));
    for (const RewardObj& cost : formula.MakeCost) account.Pay(cost.RewardID, cost.RewardNum);
    const RewardObj& product = formula.MakeReward.at(0);
    // Crafting is all or nothing, unlike picking up: if the full product does not fit, the refusal
    // also returns the materials paid above.
    Require(account.GiveItem(product.RewardID, product.RewardNum, Room::Checked) == product.RewardNum,
            ErrCode::BagFull);
    *reply.mutable_prop() = Stack(product.RewardID, product.RewardNum);
}

void OnSynthesisUnlockStatus(Call& call, const NoBody&, SynthesisUnlockStatusResp& reply) {
    *reply.mutable_proplist() = call.account->state.formulas();
}

}  // namespace

// All of these need a logged-in caller, since the handlers use call.account without checking it.
void AddItemRoutes(Routes& routes) {
    routes.Add(Cmd::LevelDrop, OnLevelDrop);
    routes.Add(Cmd::PickUpDrop, OnPickUpDrop);
    routes.Add(Cmd::AddProp, OnAddProp);
    routes.Add(Cmd::UseProp, OnUseProp);
    routes.Add(Cmd::PropLimitUp, OnPropLimitUp);
    routes.Add(Cmd::MakeProp, OnMakeProp);
    routes.Add(Cmd::SynthesisUnlockStatus, OnSynthesisUnlockStatus);
}

}  // namespace nf::server
