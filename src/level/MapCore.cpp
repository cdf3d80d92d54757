#include "level/MapCore.h"

#include <proto/Login.pb.h>

#include "framework/HttpMgr.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kUnlockTimeout = 20;
constexpr int kSecondFloor = 217;
constexpr int kSecondFloorTrackPoint = 178;
constexpr int kSupportArea = 220;

/// What the player says on a first visit.
constexpr std::pair<int, const char*> kRemarks[] = {
    {117, "Jinrusanlou"}, {217, "Jinruerlou"}, {309, "Jinruyiyuan"}, {514, "Jinrudixiashi"}};

}  // namespace

void MapCore::EnterArea(int areaId) {
    if (unlockAreas.contains(areaId)) return;
    if (areaId == kSecondFloor) TrackCore::Ins().Tracking(kSecondFloorTrackPoint);
    // At once: an unanswered request is not asked again in this run.
    unlockAreas.insert(areaId);
    protos::UnlockMapReq request;
    request.set_id(areaId);
    HttpMgr::Post(Cmd::UnlockMap, request,
                  {this,
                   [this, areaId](const protos::UnlockMapResp&) {
                       if (areaId == kSupportArea) {
                           UICore::Ins().Open("SuppotUI");
                           return;
                       }
                       for (const auto& [area, remark] : kRemarks) {
                           if (area != areaId) continue;
                           PlayUnlockAreaVocal(remark);
                       }
                   }},
                  kUnlockTimeout);
}

void MapCore::PlayUnlockAreaVocal(const std::string& soundName) {
    // Said as the player walks on, so it goes with them.
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->PlayAudioFollow(soundName);
}

}  // namespace nf
