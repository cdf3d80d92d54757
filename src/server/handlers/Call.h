// What a handler works with, and the steps that requests of many kinds share.
#pragma once

#include "server/rules/Account.h"
#include "server/store/Store.h"

namespace nf::server {

struct Call {
    /// Makes that account the caller's. A refusal undoes this too.
    void Enter(saved::Account state) { account.emplace(catalog, dice, now, std::move(state)); }
    int Uid() const { return account ? account->Uid() : 0; }

    const Catalog& catalog;
    Store& store;
    Dice& dice;
    const int64_t now;
    /// Empty before login. It is saved when the request ends.
    std::optional<Account> account;
    const Tables& tables = catalog.tables;
};

/// Enters the key's account, which is created if there is none. Returns whether it was.
bool EnterByKey(Call& call, KeyKind kind, const std::string& key);
bool IsLanguage(std::string_view code);
/// A challenge that is still running has failed.
void AbandonChallenge(Account& account);
/// Counts a kill in the statistics, the season pass and the leaderboards.
void CountKill(Call& call, const EnemyConfig& enemy, const protos::LevelDropReq& kill);

/// Takes in the changed points and key uses that ride along with a request. Malformed entries are refused.
void ApplyLevel(Account& account, const protos::LevelItem& level);
/// The same for spent ammunition and pills.
void ApplySpending(Account& account, const google::protobuf::RepeatedPtrField<protos::WeaponBulletItem>& spent);

/// The dots that only the server can light, and the items that are new, which thereby unlock their formulas.
std::vector<int> TakeRedDots(Account& account);

/// Moves on the season-pass tasks of that kind which name `subject`, or name nothing.
void AdvanceTasks(Account& account, AchieveFunction kind, int subject = 0, int amount = 1);
bool HasPassTaskToClaim(const Account& account);
bool HasPassRewardToClaim(const Account& account);

/// What a leaderboard ranks: its RankType.
enum class Feat { Kills = 1, Challenges, StoryTime, Assassinations, WeakPointKills };
void AddToBoards(Call& call, Feat feat);
void RankStoryTime(Call& call, int difficulty, int seconds);
/// Mails the rewards of the periods that have ended.
void SettleBoards(Call& call);

/// The pity counters count the draws left until a weapon of that quality is certain.
template <class Reply>
void ReportGuarantees(const Account& account, Reply& reply) {
    const WeaponPoolConfig& pool = account.tables.TbWeaponPoolConfig[kWeaponPool];
    reply.set_guarantee3times(pool.Guarantee3 - account.state.draws_without_epic());
    reply.set_guarantee4times(pool.Guarantee4 - account.state.draws_without_legendary());
}

/// Goods that come with a mail or a redeem code. The game counts them as bought, cards included.
template <class Reply>
void GiveGoodsFree(Account& account, int goodsId, Loot& loot, Reply& reply) {
    account.GrantGoods(account.tables.TbMallConfig[goodsId], loot);
    account.CountPurchase(goodsId);
    *reply.add_shops() = Stack(goodsId, 1);
}

/// Lists the loot in a reply's Props, Armors and, if it has them, Weapons.
template <class Reply>
void Hand(const Loot& loot, Reply& reply) {
    Append(reply.mutable_props(), loot.items);
    if constexpr (requires { reply.armors(); }) Append(reply.mutable_armors(), loot.armor);
    for (const int id : loot.weapons) {
        if constexpr (requires { reply.add_weapons(id); }) {
            reply.add_weapons(id);
        } else if constexpr (requires { reply.add_weapons(); }) {
            *reply.add_weapons() = Stack(id, 1);
        }
    }
}

}  // namespace nf::server
