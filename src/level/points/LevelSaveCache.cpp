#include "level/points/LevelSaveCache.h"

#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "protocol/Messages.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr const char* kSaveLock = "levelSave";

}  // namespace

void LevelSaveCache::WriteCache(int pointId, PointStatus status) {
    levelPoints[pointId] = status;
    const auto dirty = std::ranges::find(dirtyPoints, pointId, &std::pair<int, PointStatus>::first);
    if (dirty != dirtyPoints.end()) {
        dirty->second = status;
    } else {
        dirtyPoints.emplace_back(pointId, status);
    }
    EventTool::Send(EventKey::OnRefreshGameUITarget);
}

std::optional<PointStatus> LevelSaveCache::GetCache(int pointId) const {
    const auto found = levelPoints.find(pointId);
    return found == levelPoints.end() ? std::nullopt : std::optional(found->second);
}

int LevelSaveCache::GetPropUseCount(int itemId) const {
    const auto found = levelKeyItemUsesCount.find(itemId);
    return found == levelKeyItemUsesCount.end() ? 0 : found->second;
}

protos::LevelItem LevelSaveCache::GetLevelItemReq() {
    protos::LevelItem item;
    if (const Handle<TheLevel> level = LevelCore::Ins().CurLevel()) item.set_levelid(level->LevelId());
    for (const auto& [pointId, status] : dirtyPoints) {
        auto& save = *item.add_saves();
        save.set_pointid(pointId);
        save.set_status(static_cast<int>(status));
    }
    dirtyPoints.clear();
    for (const auto& [itemId, count] : levelKeyItemUsesCount) {
        auto& use = *item.add_propuse();
        use.set_propid(itemId);
        use.set_usecount(count);
    }
    return item;
}

void LevelSaveCache::SendSaveToServer(Action<> callback) {
    protos::LevelSyncReq request;
    *request.mutable_level() = GetLevelItemReq();
    BagCore::Ins().GetAmmoReq(request);
    UILocker::LockUI(kSaveLock);
    HttpMgr::Post(Cmd::LevelSync, request,
                  Action<const protos::LevelSyncResp&>::Unowned([callback](const protos::LevelSyncResp&) {
                      UILocker::UnlockUI(kSaveLock);
                      callback();
                  }));
}

}  // namespace nf
