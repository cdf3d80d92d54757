/*
 * Keeps point statuses and key item use counts in memory and turns them into the level record of a
 * request. Data from the server goes straight into the lookups, while WriteCache also queues the
 * status as dirty. GetLevelItemReq drains that queue but sends the use counts in full, so calling
 * it commits the caller to posting the result.
 */
#include "level/points/LevelSaveCache.h"

#include <proto/Login.pb.h>

#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UILocker.h"
#include "services/BagCore.h"

namespace nf {
namespace {

/// Always 1: the point ids carry their level.
constexpr int kRecordLevelId = 1;
constexpr const char* kSaveLock = "levelSave";
constexpr int kFirstChallengePoint = 20000001, kLastChallengePoint = 29999999;

}  // namespace

// Merges into what is already held: entries that the record does not name stay. Nothing is marked
// dirty, since the server already has these values.
void LevelSaveCache::SyncDataFromServer(const protos::LevelItem& item) {
    for (const protos::LevelSave& save : item.saves()) levelPoints[save.pointid()] = PointStatus(save.status());
    for (const protos::LevelPropUse& use : item.propuse()) UseCount(use.propid()) = use.usecount();
}

void LevelSaveCache::WriteCache(int pointId, PointStatus status) {
    levelPoints[pointId] = status;
    // A point is queued once, with its latest status. Writing point 5 On, 7 Off, then 5 Hide
    // leaves (5, Hide), (7, Off).
    const auto dirty = std::ranges::find(dirtyPoints, pointId, &std::pair<int, PointStatus>::first);
    if (dirty == dirtyPoints.end()) {
        dirtyPoints.emplace_back(pointId, status);
    } else {
        dirty->second = status;
    }
    EventTool::Send(EventKey::OnRefreshGameUITarget);
}

std::optional<PointStatus> LevelSaveCache::GetCache(int pointId) const {
    const auto found = levelPoints.find(pointId);
    if (found == levelPoints.end()) return std::nullopt;
    return found->second;
}

// Unlike UseCount, this adds no entry, so merely asking puts no zero count into the next request.
int LevelSaveCache::GetPropUseCount(int itemId) const {
    const auto found = std::ranges::find(levelKeyItemUsesCount, itemId, &std::pair<int, int>::first);
    return found == levelKeyItemUsesCount.end() ? 0 : found->second;
}

// The reference points into a vector, so use it at once: adding another item may move the
// elements.
int& LevelSaveCache::UseCount(int itemId) {
    const auto found = std::ranges::find(levelKeyItemUsesCount, itemId, &std::pair<int, int>::first);
    return found != levelKeyItemUsesCount.end() ? found->second : levelKeyItemUsesCount.emplace_back(itemId, 0).second;
}

protos::LevelItem LevelSaveCache::GetLevelItemReq() {
    protos::LevelItem item;
    item.set_levelid(kRecordLevelId);
    for (const auto& [pointId, status] : dirtyPoints) {
        protos::LevelSave& save = *item.add_saves();
        save.set_pointid(pointId);
        save.set_status(static_cast<int>(status));
    }
    for (const auto& [itemId, count] : levelKeyItemUsesCount) {
        protos::LevelPropUse& use = *item.add_propuse();
        use.set_propid(itemId);
        use.set_usecount(count);
    }
    dirtyPoints.clear();
    return item;
}

void LevelSaveCache::SendSaveToServer(Action<> callback) {
    UILocker::LockUI(kSaveLock);
    protos::LevelSyncReq request;
    *request.mutable_level() = GetLevelItemReq();
    BagCore::Ins().GetAmmoReq(request);
    HttpMgr::Post(Cmd::LevelSync, request, Action<const protos::LevelSyncResp&>::Unowned([callback](const auto&) {
                      // The callback runs while input is still locked.
                      callback();
                      UILocker::UnlockUI(kSaveLock);
                  }));
}

void LevelSaveCache::ClearChallengeCache() {
    // Both ends are included: 20000001 and 29999999 go, 20000000 stays.
    std::erase_if(levelPoints, [](const auto& entry) {
        return entry.first >= kFirstChallengePoint && entry.first <= kLastChallengePoint;
    });
}

void LevelSaveCache::GamePassClearAllCache() {
    levelPoints.clear();
    levelKeyItemUsesCount.clear();
    // The changes of the run that ended must not be saved into the next one.
    dirtyPoints.clear();
}

}  // namespace nf
