// The leaderboards. Each is fetched at most once for every opening of their window.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"
#include "protocol/Messages.h"

namespace nf {

struct RewardObj;

class RankCore : public CoreComponent<RankCore> {
public:
    /// Stands for the three boards after it, one for each difficulty.
    static constexpr int kStoryBoards = 2000;

    /// Fetches the open boards first.
    void OpenRankUI();
    bool IsRankOpen(int rankId) const;
    /// How many places the board has.
    static int GetRankingCnt(int rankId);
    /// Seconds until the board ends; 0 unless it is open.
    int GetRefreshCountdown(int rankId) const;
    /// Null if the place wins nothing.
    const std::vector<RewardObj>* GetRankRewards(int rankId, int rank) const;

    /// Does not call back if the server refuses.
    void GetRankData(int rankId, Action<const protos::RankResp&> done);
    /// The board as it was fetched, with the likes since; null before that.
    const protos::RankResp* CachedRankData(int rankId) const;
    /// Whom the player has liked on the board, or -1.
    int GetThumbUpTarget(int rankId) const;
    void OnClickThumbUp(int rankId, int uid);

private:
    void CountLike(int rankId, int uid);

    std::map<int, protos::RankRewardInfo> rankListInfo;
    std::map<int, protos::RankResp> rankDataCache;
};

}  // namespace nf
