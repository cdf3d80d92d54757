/*
 * Keeps two maps keyed by board id: the reward details that come with opening the window, and the
 * rankings, each fetched when first asked for. Opening the window empties both, so the lookups
 * give their fallback values until the replies arrive. A like that the server accepts is added to
 * the cached ranking, which keeps it current without another fetch.
 */
#include "services/RankCore.h"

#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"

namespace nf {

void RankCore::OpenRankUI() {
    rankListInfo.clear();
    rankDataCache.clear();
    HttpMgr::Post(Cmd::RankReward, {}, {this, [this](const protos::RankRewardResp& reply) {
                                            if (!Succeeded(reply)) return;
                                            // After a refusal both maps stay empty and the window
                                            // does not open.
                                            for (const protos::RankRewardInfo& board : reply.rewardinfo())
                                                rankListInfo[board.id()] = board;
                                            UICore::Ins().Open("RankUI");
                                        }});
}

bool RankCore::IsRankOpen(int rankId) const {
    // 2000 counts as open when 2001, 2002 or 2003 is listed. The recursion ends there, since none
    // of those three is 2000 itself.
    if (rankId == kStoryBoards) return IsRankOpen(rankId + 1) || IsRankOpen(rankId + 2) || IsRankOpen(rankId + 3);
    return rankListInfo.contains(rankId);
}

int RankCore::GetRankingCnt(int rankId) {
    const LeaderBoardConfig* board = CfgCore::Configs().TbLeaderBoardConfig.GetOrDefault(rankId);
    return board ? board->MaxPeople : 0;
}

int RankCore::GetRefreshCountdown(int rankId) const {
    const auto board = rankListInfo.find(rankId);
    return board == rankListInfo.end() ? 0
                                       : static_cast<int>(board->second.endtime() - TimeUtil::GetCurrentServerTime());
}

// Tries the board's reward rows in the server's order, and the first whose range holds the place
// wins. Both ends count: a Ranking of 4 and 10 covers places 4 to 10, but not 11. The result
// points into the config row.
const std::vector<RewardObj>* RankCore::GetRankRewards(int rankId, int rank) const {
    const auto board = rankListInfo.find(rankId);
    if (board == rankListInfo.end()) return nullptr;
    for (const int id : board->second.rewardlist()) {
        const LeaderBoardRewardConfig* row = CfgCore::Configs().TbLeaderBoardRewardConfig.GetOrDefault(id);
        if (row && row->Ranking.at(0) <= rank && rank <= row->Ranking.at(1)) return &row->SignReward;
    }
    return nullptr;
}

// For a cached board the callback runs before this returns; otherwise it runs when the reply
// comes, so callers must cope with both.
void RankCore::GetRankData(int rankId, Action<const protos::RankResp&> done) {
    if (rankDataCache.contains(rankId)) return done(rankDataCache.at(rankId));
    HttpMgr::OpenWaittingPanel();
    protos::RankReq request;
    request.set_type(rankId);
    HttpMgr::Post(Cmd::Rank, request, {this, [=, this](const protos::RankResp& reply) {
                                           HttpMgr::CloseWaittingPanel();
                                           // The callback gets the cached entry itself, not the
                                           // reply. That reference holds until OpenRankUI() clears
                                           // the map.
                                           if (Succeeded(reply)) done(rankDataCache[rankId] = reply);
                                       }});
}

const protos::RankResp* RankCore::CachedRankData(int rankId) const {
    const auto board = rankDataCache.find(rankId);
    return board == rankDataCache.end() ? nullptr : &board->second;
}

int RankCore::GetThumbUpTarget(int rankId) const {
    const auto board = rankDataCache.find(rankId);
    return board == rankDataCache.end() ? -1 : board->second.self().signuser();
}

void RankCore::OnClickThumbUp(int rankId, int uid) {
    UILocker::LockUI(this);
    protos::AppreciationReq request;
    request.set_uid(uid);
    request.set_rankid(rankId);
    HttpMgr::Post(Cmd::Appreciation, request, {this, [=, this](const protos::AppreciationResp& reply) {
                                                   // Unlocked before the result is looked at, so that a
                                                   // refusal does not leave the UI locked.
                                                   UILocker::UnlockUI(this);
                                                   if (!Succeeded(reply)) return;
                                                   CountLike(rankId, uid);
                                                   UICore::Ins().PopupReward(ListOf(reply.rewardlist()), true,
                                                                             UICore::kRewardTitle);
                                                   EventTool::Send(EventKey::OnClickZan);
                                               }});
}

void RankCore::CountLike(int rankId, int uid) {
    // The cache may have been emptied while the request was under way; there is then nothing to
    // update.
    if (!rankDataCache.contains(rankId)) return;
    protos::RankResp& board = rankDataCache.at(rankId);
    const auto like = [](protos::RankInfo& row) { row.set_appreciation(row.appreciation() + 1); };
    board.mutable_self()->set_signuser(uid);
    // The player's own row is a separate message from the list, so liking oneself has to raise the
    // number in both.
    if (uid == Core::Ins().Uid()) like(*board.mutable_self());
    for (protos::RankInfo& row : *board.mutable_ranklist()) {
        if (row.uid() == std::to_string(uid)) return like(row);
    }
}

}  // namespace nf
