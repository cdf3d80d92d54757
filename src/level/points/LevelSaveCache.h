// The game's copy of what the server keeps of the level world. Changed statuses travel with the next request that
// carries a level record; the key items' counts travel whole every time.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Delegate.h"
#include "level/points/PointEnums.h"
#include "protocol/Forward.h"

namespace nf {

class LevelSaveCache {
public:
    void SyncDataFromServer(const protos::LevelItem& item);
    /// 0 counts as 1.
    void SyncGameProgress(int progress) { gameProgress = progress == 0 ? 1 : progress; }
    int GetGameProgress() const { return gameProgress; }

    /// Sends OnRefreshGameUITarget.
    void WriteCache(int pointId, PointStatus status);
    /// Nothing for a point that has never changed.
    std::optional<PointStatus> GetCache(int pointId) const;

    /// How many locks the key item has opened.
    int GetPropUseCount(int itemId) const;
    void AddPropUseCount(int itemId) { ++UseCount(itemId); }

    /// Whether a status has changed since the last record was handed over.
    bool HasUnsentChanges() const { return !dirtyPoints.empty(); }
    /// The record for a request that is about to be posted. Its changes count as handed over.
    protos::LevelItem GetLevelItemReq();
    /// Locks input until the reply, whatever that says.
    void SendSaveToServer(Action<> callback = {});

    void ClearChallengeCache();
    /// At the end of a run.
    void GamePassClearAllCache();

private:
    /// The item's count, which starts at 0 at the end of the list.
    int& UseCount(int itemId);

    std::map<int, PointStatus> levelPoints;
    /// In the order of their first change.
    std::vector<std::pair<int, PointStatus>> dirtyPoints;
    /// Item and count, in the order in which the items were first counted: those of the login first.
    std::vector<std::pair<int, int>> levelKeyItemUsesCount;
    int gameProgress = 1;
};

}  // namespace nf
