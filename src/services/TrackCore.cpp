/*
 * Turns numbered points into one server request and a platform log event for each point, leaving
 * out once-only points already reported. Init has to fill the dictionary first, because a point it
 * lacks makes Tracking fail. The saved set carries the once-only points over a restart.
 */
#include "services/TrackCore.h"

#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/SaveCore.h"
#include "player/PlayerCore.h"
#include "services/platform/GoogleSDK.h"

namespace nf {
namespace {

constexpr const char* kSaveKey = "TrackSet";

}  // namespace

Task TrackCore::Init() {
    for (const TrackConfig& row : CfgCore::Configs().TbTrackConfig.DataList()) {
        if (!trackDict.try_emplace(row.TrackID, &row).second) Fail("two rows have the tracking point {}", row.TrackID);
    }
    trackSet = SaveCore::LoadIfExist<std::set<int>>(kSaveKey);
    co_await NextFrame();
}

void TrackCore::Tracking(const std::vector<int>& points) {
    protos::EventDataReq request;
    for (const int point : points) {
        if (trackSet.contains(point)) continue;
        if (!trackDict.contains(point)) Fail("there is no tracking point {}", point);
        const TrackConfig& row = *trackDict.at(point);
        // A row with Record set stays out of the set, so its point is reported at every call.
        if (!row.Record) trackSet.insert(point);
        request.add_points(point);
        GoogleSDK::LogEvent(row.Name);
    }
    // If every point was filtered out, the death count and the timer keep running towards the next
    // report.
    if (request.points().empty()) return;

    SaveCore::Save(kSaveKey, trackSet, true);
    request.set_channel(static_cast<int>(GameInit::Ins().Channel()));
    request.set_deviceid(PlatformTool::Instance().GetPlatformInfo().deviceId);
    // The report carries the deaths and the time since the last one, and they start again from nothing whatever
    // becomes of it.
    request.set_deadtimes(PlayerCore::Ins().DeadCount());
    request.set_passtimes(static_cast<int>(Core::Ins().PassTime()));
    PlayerCore::Ins().ClearDeadCount();
    Core::Ins().ClearPassTimer();
    HttpMgr::Post(Cmd::EventData, request);
}

}  // namespace nf
