// The run: revive points and the story's progress.
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "level/LevelCore.h"
#include "protocol/Messages.h"

namespace nf {
namespace {

constexpr int kRevivePointTimeout = 20;

}  // namespace

void LevelCore::ChangeRevivePoint(int pointId, Action<bool> done) {
    TimeTools::Pause(pointId);
    protos::RevivePointSyncReq request;
    request.set_id(pointId);
    HttpMgr::Post(Cmd::RevivePointSync, request,
                  {this,
                   [this, pointId, done](const protos::RevivePointSyncResp& reply) {
                       TimeTools::Continue(pointId);
                       // The caller is told of a refusal too, so that it can let go of what it holds.
                       if (!Succeeded(reply)) return done(false);
                       LastRevivePointUnitId = CurRevivePointUnitId;
                       CurRevivePointUnitId = pointId;
                       done(true);
                   }},
                  kRevivePointTimeout);
}

}  // namespace nf
