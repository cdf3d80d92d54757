// The leaderboards. Each runs for StandingTime days, and the rewards of its places then arrive by mail.
#include "server/handlers/Routes.h"
#include "server/rules/Calendar.h"

namespace nf::server {
namespace {

using namespace protos;

/// The three boards after it rank the story's time on each difficulty. It is only their tab, not a board.
constexpr int kStoryTimeTab = 2000;
constexpr int kRewardMailDays = 30;
// Tells the game that no like was given, in the field that otherwise holds the liked player's uid.
constexpr int kLikedNobody = -1;

bool Ranks(const LeaderBoardConfig& board, Feat feat) {
    return board.RankType == static_cast<int>(feat);
}

// A period is named by its board and its end, so calls made within the same period lead to the
// same standings. A StandingTime below 1 counts as one day.
BoardPeriod CurrentPeriod(const LeaderBoardConfig& board, int64_t now) {
    return {board.ID, PeriodEnd(now, std::max(board.StandingTime, 1))};
}

// The flag marks the story time boards, where the lowest score is the one kept.
std::vector<Standing> StandingsOf(Call& call, BoardPeriod period) {
    return call.store.Standings(period, Ranks(call.tables.TbLeaderBoardConfig[period.board], Feat::StoryTime));
}

/// From 1. 0 for a player who has no score or is beyond the board's places.
int PlaceOf(const std::vector<Standing>& standings, int uid, const LeaderBoardConfig& board) {
    // The place comes from the entry's position, so the standings must be in ranking order and
    // FindBy must point into this very vector. The third entry gives 3; with MaxPeople 100, the
    // 101st gives 0.
    const Standing* own = FindBy(standings, &Standing::uid, uid);
    const int place = own ? static_cast<int>(own - standings.data()) + 1 : 0;
    return place <= board.MaxPeople ? place : 0;
}

RankInfo Row(const Standing& standing, int place) {
    RankInfo row;
    row.set_uid(std::to_string(standing.uid));
    row.set_nick(ShownNick(standing.nick, standing.uid));
    row.set_count(standing.value);
    row.set_appreciation(standing.likes);
    row.set_sort(place);
    return row;
}

void OnRankReward(Call& call, const NoBody&, RankRewardResp& reply) {
    for (const LeaderBoardConfig& board : call.tables.TbLeaderBoardConfig.DataList()) {
        // The tab's row has no standings of its own, so it is not reported as a board.
        if (board.ID == kStoryTimeTab) continue;
        RankRewardInfo& info = *reply.add_rewardinfo();
        info.set_id(board.ID);
        info.set_endtime(CurrentPeriod(board, call.now).end);
        for (const LeaderBoardRewardConfig& reward : call.tables.TbLeaderBoardRewardConfig.DataList()) {
            if (reward.Group == board.GroupID) info.add_rewardlist(reward.ID);
        }
    }
}

void OnRank(Call& call, const RankReq& request, RankResp& reply) {
    const LeaderBoardConfig& board = RowOf(call.tables.TbLeaderBoardConfig, request.type());
    const BoardPeriod period = CurrentPeriod(board, call.now);
    const std::vector<Standing> standings = StandingsOf(call, period);
    for (int i = 0; i < std::ssize(standings) && i < board.MaxPeople; ++i)
        *reply.add_ranklist() = Row(standings[i], i + 1);

    // The player's own row is filled in even without a score, then with just uid and nick. Beyond
    // the last place it shows the real score with place 0.
    const Standing* own = FindBy(standings, &Standing::uid, call.Uid());
    *reply.mutable_self() =
        Row(own ? *own : Standing{call.Uid(), call.account->state.nick()}, PlaceOf(standings, call.Uid(), board));
    reply.mutable_self()->set_signuser(call.store.LikedBy(period, call.Uid()).value_or(kLikedNobody));
}

void OnAppreciation(Call& call, const AppreciationReq& request, AppreciationResp& reply) {
    const BoardPeriod period = CurrentPeriod(RowOf(call.tables.TbLeaderBoardConfig, request.rankid()), call.now);
    const std::vector<Standing> standings = StandingsOf(call, period);
    // Players may like themselves without being on the board; anyone else must have a score in
    // this period.
    Require(request.uid() == call.Uid() || FindBy(standings, &Standing::uid, request.uid()), ErrCode::UserNotFound);
    // One like per player, board and period. It has to be asked before AddLike records the new
    // one.
    Require(!call.store.LikedBy(period, call.Uid()), ErrCode::ExceedLimit);
    call.store.AddLike(period, call.Uid(), request.uid());

    Loot loot;
    call.account->Grant(call.catalog.live.likeReward, loot);
    Append(reply.mutable_rewardlist(), loot.items);
}

}  // namespace

// Adds one point on each board that ranks this feat. A feat without a board changes nothing.
void AddToBoards(Call& call, Feat feat) {
    for (const LeaderBoardConfig& board : call.tables.TbLeaderBoardConfig.DataList()) {
        if (Ranks(board, feat)) call.store.AddScore(CurrentPeriod(board, call.now), call.Uid(), 1, call.now);
    }
}

void RankStoryTime(Call& call, int difficulty, int seconds) {
    // The board's id follows from the difficulty: 2 leads to 2002. If the table has no such row,
    // the time is not ranked.
    const LeaderBoardConfig* board = call.tables.TbLeaderBoardConfig.GetOrDefault(kStoryTimeTab + difficulty);
    // A time of 0 is kept out, since no lower time could ever replace it.
    if (board && seconds > 0)
        call.store.KeepLowestScore(CurrentPeriod(*board, call.now), call.Uid(), seconds, call.now);
}

// Turns ended periods into reward mails. The place is worked out from the standings of the ended
// period, not from the current one.
void SettleBoards(Call& call) {
    for (const BoardPeriod period : call.store.TakeEndedPeriods(call.Uid(), call.now)) {
        const LeaderBoardConfig* board = call.tables.TbLeaderBoardConfig.GetOrDefault(period.board);
        // A board that is no longer in the table brings no reward.
        if (!board) continue;
        const int place = PlaceOf(StandingsOf(call, period), call.Uid(), *board);
        // Both ends of the range belong to it: a Ranking of 4 and 10 rewards place 7 as well as 4
        // and 10. Place 0 lies below a range that starts at 1.
        const auto rewardsPlace = [&](const LeaderBoardRewardConfig& row) {
            return row.Group == board->GroupID && row.Ranking.at(0) <= place && place <= row.Ranking.at(1);
        };
        // The key is the test itself, so searching for `true` finds a row whose range holds the
        // place.
        if (const auto* row = FindBy(call.tables.TbLeaderBoardRewardConfig.DataList(), rewardsPlace, true)) {
            call.account->SendMail(call.catalog.live.rankingLetter, {row->SignReward}, kRewardMailDays);
        }
    }
}

void AddRankingRoutes(Routes& routes) {
    routes.Add(Cmd::RankReward, OnRankReward);
    routes.Add(Cmd::Rank, OnRank);
    routes.Add(Cmd::Appreciation, OnAppreciation);
}

}  // namespace nf::server
