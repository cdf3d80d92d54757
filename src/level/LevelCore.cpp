/*
 * Sets up the level manager, fills its state from the login reply, and answers questions about
 * points and the current objective. Init loads the local data and assets; OnGetLevelData then
 * replaces the save cache with the server's. Point statuses are read from that cache, while the
 * points themselves come from the current level and are empty without one. GetCurTip joins the two
 * with the tip tables, and is not a pure query: it remembers the last target and may open a red
 * dot.
 */
#include "level/LevelCore.h"

#include <proto/Login.pb.h>

#include "engine/scene/Scenes.h"
#include "framework/Clog.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/ResPath.h"
#include "framework/SaveCore.h"
#include "level/LevelTip.h"
#include "level/MapInfo.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "services/RedPointCore.h"

namespace nf {
namespace {

constexpr const char* kFirstPropGetKey = "FirstPropGetKey";
constexpr int kChallengeFailed = 1;
constexpr const char* kLevelTipPath = "LevelTip/LevelTip";

}  // namespace

Task LevelCore::Init() {
    levelSaveCache = {};
    gameRecord = {};
    firstPropGetList = SaveCore::LoadIfExist<std::vector<int>>(kFirstPropGetKey);
    levelTipSO = Assets::TryLoad<LevelTipSO>(kLevelTipPath);
    mapInfo = Assets::TryLoad<MapInfo>(ResPath::MapInfoSO);
    if (const Handle<LevelPointCommonMessager> common = Scenes::Find<LevelPointCommonMessager>()) {
        common->Init();
    } else {
        // A missing messager is only logged, and start-up goes on.
        Clog::LogE("the scene has no LevelPointCommonMessager: the game's own messages will go unheard");
    }
    co_await NextFrame();
}

void LevelCore::OnUpdate(float dt) {
    if (challengeHandler) challengeHandler->OnUpdate(dt);
}

void LevelCore::OnGetLevelData(const protos::LoginResp& login) {
    // Cleared first, so no point's status from an earlier login survives under the new one.
    levelSaveCache = {};
    for (const protos::LevelItem& item : login.level()) levelSaveCache.SyncDataFromServer(item);
    levelSaveCache.SyncGameProgress(login.gameprogress());
    CurRevivePointUnitId = login.revivepoint();
    LastRevivePointUnitId = login.lastrevivepoint();
    // 0 stays 0, and a higher value moves up by one: 1 gives 2.
    CurUnlockedDifficult = login.difficulty() == 0 ? 0 : login.difficulty() + 1;
    ChallengePassedList = ListOf(login.challengetaskid());
    // Only the ids matter for the once-only check, so the limits that come with them are dropped.
    for (const auto& [id, limit] : login.pickuplimit()) curOncePropList.insert(id);
    backBedRoomMode = BackMethod(login.backtype());
    SweepNum = login.sweepnum();
    if (login.challengetaskstatus() == kChallengeFailed) ShowChallengeFailed = true;
    SyncDrops(login);
}

bool LevelCore::IsInBedroom() const {
    return curLoadTheLevel && curLoadTheLevel->GetLevelType() == LevelType::Bedroom;
}

bool LevelCore::IsInChallenge() const {
    return curLoadTheLevel && curLoadTheLevel->GetLevelType() == LevelType::Challenge;
}

int LevelCore::GetPointStatus(int pointId) const {
    const std::optional<PointStatus> cached = levelSaveCache.GetCache(pointId);
    return cached ? static_cast<int>(*cached) : -1;
}

Handle<LevelPoint> LevelCore::GetPoint(int pointId) const {
    return curLoadTheLevel ? curLoadTheLevel->GetPoint(pointId) : Handle<LevelPoint>();
}

Handle<LevelPointGear> LevelCore::GetRevivePoint(int pointId) const {
    return GetPoint(pointId).As<LevelPointGear>();
}

Ref<RevivePoint_Arg> LevelCore::GetReviveParam(int pointId) const {
    const Handle<LevelPointGear> point = GetRevivePoint(pointId);
    if (!point) return nullptr;
    const Ref<LevelPointArg> record = point->ReadArg();
    // A record of another kind gives null, as does a missing one, so callers have to check the
    // result.
    return Ref<RevivePoint_Arg>(dynamic_cast<RevivePoint_Arg*>(record.Get()));
}

const LevelTipUnit* LevelCore::GetCurTip() {
    if (!levelTipSO) return nullptr;
    // A point with no cached status matches whatever the tip asks for. A tip for an untouched
    // point therefore applies until that point's status changes to something else.
    const auto matches = [this](int target, PointStatus status) {
        const int cached = GetPointStatus(target);
        return cached < 0 || PointStatus(cached) == status;
    };
    // Challenges use the live status of a point in the loaded level, not the cache, and a point
    // that the level lacks never matches. This branch leaves the red dot alone.
    if (IsInChallenge()) {
        const auto tips = levelTipSO->challengeTip.find(curLoadTheLevel->LevelId());
        if (tips == levelTipSO->challengeTip.end()) return nullptr;
        for (const LevelTipUnit& unit : tips->second) {
            const Handle<LevelPoint> target = GetPoint(unit.mainTarget);
            if (target && target->CurStatus() == unit.mainStatus) return &unit;
        }
        return nullptr;
    }
    const auto tips = levelTipSO->allDifficults.find(Core::Ins().GameDifficulty());
    if (tips == levelTipSO->allDifficults.end()) return nullptr;
    // The first tip that matches wins, so the order of the table is its priority.
    for (const LevelTipUnit& unit : tips->second) {
        if (!matches(unit.mainTarget, unit.mainStatus)) continue;
        // An extraTarget of 0 or less means that there is no second condition.
        if (unit.extraTarget > 0 && !matches(unit.extraTarget, unit.extraStatus)) continue;
        // A new objective is announced by its dot.
        if (std::exchange(mainTargetTip, unit.mainTarget) != unit.mainTarget) {
            RedPointCore::Ins().OpenRedPoint(E_RedPoint::MainPrompt);
        }
        return &unit;
    }
    return nullptr;
}

void LevelTipUnit::Describe(Fields& fields) {
    fields.Optional("levelId", levelId);
    fields.Required("mainTarget", mainTarget);
    fields.Optional("mainStatus", mainStatus);
    fields.Optional("mainOffset", mainOffset);
    fields.Optional("extraTarget", extraTarget);
    fields.Optional("extraStatus", extraStatus);
    fields.Optional("floorLangId", floorLangId);
    fields.Optional("targetLangId", targetLangId);
}

// The first table is looked up by game difficulty, the second by the challenge's level id.
void LevelTipSO::Describe(Fields& fields) {
    fields.Optional("allDifficults", allDifficults);
    fields.Optional("challengeTip", challengeTip);
}

}  // namespace nf
