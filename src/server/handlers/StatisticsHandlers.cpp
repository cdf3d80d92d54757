// Kills, deaths, play time and tracking points, and the summary of them.
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

// Values of the request's assassinated field. Another value marks a kill that was neither.
enum Death { kAssassinated = 1, kByWeakPoint };

// Serves both request types, which name these two fields alike. They carry what was added since
// the last report, not totals, so the same numbers go to the current run and to the lifetime
// statistics.
template <class Request>
void CountDeathsAndTime(Call& call, const Request& request) {
    Require(request.deadtimes() >= 0 && request.passtimes() >= 0);
    // Tracking points are accepted without a login, and then there is no account to count for. The
    // range check above applies even so.
    if (!call.account) return;
    saved::Run& run = *call.account->state.mutable_run();
    saved::Statistics& statistics = *call.account->state.mutable_statistics();
    run.set_seconds(Raised(run.seconds(), request.passtimes()));
    run.set_deaths(Raised(run.deaths(), request.deadtimes()));
    statistics.set_deaths(Raised(statistics.deaths(), request.deadtimes()));
    AdvanceTasks(*call.account, AchieveFunction::PlayerDied, 0, request.deadtimes());
}

void OnIndexSync(Call& call, const IndexSyncReq& request, IndexSyncResp&) {
    CountDeathsAndTime(call, request);
}

void OnEventData(Call& call, const EventDataReq& request, EventDataResp&) {
    CountDeathsAndTime(call, request);
    // Stored after the counting, so a request refused for negative numbers leaves no report.
    call.store.AddReport("tracking", call.Uid(), DiagnosticText(request), call.now);
}

void DescribeKills(const saved::Statistics& statistics, GetUserInfoResp& reply) {
    // Every rank in the range gets an entry, also with zero kills, and the total is the sum of
    // these entries. With 5, 2 and 0 kills in three ranks it grows by 7.
    for (int rank = kOrdinaryEnemy; rank <= kBoss; ++rank) {
        const int kills = CountIn(statistics.kills_by_rank(), rank);
        UserKillInfo& info = *reply.add_killinfo();
        info.set_type(rank);
        info.set_num(kills);
        reply.set_sumkill(reply.sumkill() + kills);
    }
    reply.set_weaponkill(statistics.gun_kills());
    reply.set_meleekill(statistics.melee_kills());
    reply.set_bottlekill(statistics.bottle_kills());
    reply.set_weakkill(statistics.weak_point_kills());
    reply.set_assassinated(statistics.assassinations());
}

void OnGetUserInfo(Call& call, const GetUserInfoReq& request, GetUserInfoResp& reply) {
    // Players can look up only themselves; another uid is answered as if that user did not exist.
    Require(request.uid() == call.Uid(), ErrCode::UserNotFound);
    const saved::Account& state = call.account->state;
    reply.set_nick(ShownNick(state.nick(), state.uid()));
    reply.set_level(state.level());
    *reply.mutable_levelinfo() = state.statistics().completions();
    reply.set_challengetimes(state.statistics().challenges());
    reply.set_usebullets(state.statistics().bullets());
    reply.set_deadtimes(state.statistics().deaths());
    DescribeKills(state.statistics(), reply);

    for (const int id : state.challenges().passed()) {
        // The reply's field starts at 0 and serves as the running maximum, so it stays 0 for a
        // player who has passed no challenge.
        reply.set_challengemaxstar(std::max(reply.challengemaxstar(), call.tables.TbChallengeConfig[id].Star));
    }
    // Every quality that the popup shows gets an entry: it leaves a count without one as it was.
    std::map<int, int> weaponsByQuality = {{2, 0}, {3, 0}, {4, 0}, {5, 0}};
    // Qualities outside 2 to 5 get an entry as soon as a weapon has them. Two weapons of quality 3
    // and one of quality 6 give 2:0, 3:2, 4:0, 5:0, 6:1, in that order because the map is sorted.
    for (const auto& weapon : state.weapons())
        ++weaponsByQuality[call.tables.TbWeaponConfig[weapon.id()].WeaponQuality];
    for (const auto& [quality, count] : weaponsByQuality) {
        UserWeaponInfo& info = *reply.add_weaponinfo();
        info.set_quality(quality);
        info.set_num(count);
    }
}

}  // namespace

// Brings one kill into every place that counts it: the run, the lifetime statistics, the tasks and
// the boards. The call needs a logged-in account, which is used without a check.
void CountKill(Call& call, const EnemyConfig& enemy, const LevelDropReq& kill) {
    Account& account = *call.account;
    saved::Statistics& statistics = *account.state.mutable_statistics();
    account.state.mutable_run()->set_kills(account.state.run().kills() + 1);
    ++(*statistics.mutable_kills_by_rank())[enemy.Type];
    // Two tasks follow the same kill, one by the enemy's rank and one by its exact id.
    AdvanceTasks(account, AchieveFunction::KillMonster, enemy.Type);
    AdvanceTasks(account, AchieveFunction::KillMonsterDifID, enemy.Id);
    AddToBoards(call, Feat::Kills);

    if (kill.assassinated() == kAssassinated) {
        statistics.set_assassinations(statistics.assassinations() + 1);
        AdvanceTasks(account, AchieveFunction::AssassinateMonster);
        AddToBoards(call, Feat::Assassinations);
    } else if (kill.assassinated() == kByWeakPoint) {
        statistics.set_weak_point_kills(statistics.weak_point_kills() + 1);
        AddToBoards(call, Feat::WeakPointKills);
    }

    // A kill without a weapon has been counted above but enters none of the weapon totals. Gun,
    // melee and bottle kills can therefore add up to less than the kills by rank.
    if (kill.weaponid() == 0) return;
    const WeaponType type = RowOf(call.tables.TbWeaponConfig, kill.weaponid()).WeaponType;
    AdvanceTasks(account, AchieveFunction::KillMonsterWeapon, static_cast<int>(type));
    switch (type) {
        case WeaponType::MeleeWeapon: statistics.set_melee_kills(statistics.melee_kills() + 1); break;
        case WeaponType::Thrower: statistics.set_bottle_kills(statistics.bottle_kills() + 1); break;
        // Everything that is neither melee nor thrown counts as a gun, including a weapon type
        // added later.
        default: statistics.set_gun_kills(statistics.gun_kills() + 1);
    }
}

void AddStatisticsRoutes(Routes& routes) {
    routes.Add(Cmd::IndexSync, OnIndexSync);
    // The only route here that is open without a login, which is why CountDeathsAndTime has to
    // cope with a missing account.
    routes.Add(Cmd::EventData, OnEventData, Access::Anyone);
    routes.Add(Cmd::GetUserInfo, OnGetUserInfo);
}

}  // namespace nf::server
