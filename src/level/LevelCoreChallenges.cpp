// Challenges: special levels with a task, which the server starts, rewards, sweeps and is told of when they fail.
#include <proto/Login.pb.h>

#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "level/LevelCore.h"
#include "level/Transport.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

// Starting, finishing and sweeping a challenge all wait for the server to agree before they load
// the level, give the reward or count the sweep. The handler in challengeHandler marks the running
// challenge from the start's reply until ClearChallenge drops it. Passed ids gather in
// ChallengePassedList, from which the unlocked star is worked out.
constexpr int kStartTimeout = 20;
constexpr int kRewardTitle = 110030;
constexpr int kHighestStar = 4;

}  // namespace

void LevelCore::StartChallenge(const ChallengeConfig& row) {
    StartChallenge(ChallengeHandlerBase::CreateInstance(row));
}

void LevelCore::StartChallenge(Ref<ChallengeHandlerBase> handler) {
    UILocker::LockUI(this);
    HttpMgr::Post(Cmd::StartChallengeTask, {},
                  {this,
                   [this, handler](const protos::StartChallengeTaskResp& reply) {
                       // Released before the check, so that a refusal gives the input back, and
                       // before the load, which locks the UI again with the same key.
                       UILocker::UnlockUI(this);
                       if (!Succeeded(reply)) return;
                       // The config's LevelID serves as a revive point id, from which the load
                       // works out the level. Nothing waits for the load here, so Begin may run
                       // before the level is in place.
                       Scheduler::Start(EnterChallengeLevel(handler->config.LevelID));
                       challengeHandler = handler;
                       handler->Begin();
                       UICore::Ins().ClearWindow();
                       UICore::Ins().Open("GameUI");
                   }},
                  kStartTimeout);
}

Task LevelCore::EnterChallengeLevel(int reviveId) {
    co_await LoadLevelAndSceneByRevivePointAndMovePlayer(reviveId, true);
    // A challenge is started from the bedroom, where the hands were emptied: it is fought with the weapon last held,
    // looking ahead.
    if (const Handle<GameUI> hud = GameUI::Get()) hud->ChooseLayout();
    // Looked up only after the load, so that no raw pointer is held across the wait.
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (!player->CurWeapon()) Transport::TakeOutWeapon();
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) controller->LookAtForward();
    }
}

void LevelCore::FinishChallenge() {
    if (!challengeHandler) return;
    // Copied now, because the challenge may be cleared before the reply comes.
    const int taskId = challengeHandler->config.ID;
    TimeTools::Pause(this);
    protos::ChallengeTaskRewardReq request;
    request.set_taskid(taskId);
    HttpMgr::Post(Cmd::ChallengeTaskReward, request,
                  {this, [this, taskId](const protos::ChallengeTaskRewardResp& reply) {
                       // Time goes on even after a refusal; the handler then stays, so the finish
                       // can be asked for again.
                       TimeTools::Continue(this);
                       if (!Succeeded(reply)) return;
                       ChallengePassedList.push_back(taskId);
                       UICore::Ins().PopupReward(ListOf(reply.props()), {}, ListOf(reply.armors()), true, kRewardTitle);
                       ClearChallenge();
                       EventTool::Send(EventKey::OnRefreshGameUITarget);
                       EventTool::Send(EventKey::OnRefreshChallengeBtn);
                   }});
}

void LevelCore::ChallengeFinishBackroom() {
    LoadLevelAndSceneByRevivePointAndMoveTo(Core::Ins().BedRoomRevivePointId(), true);
}

void LevelCore::SweepChallenge(int taskId) {
    protos::SweepReq request;
    request.set_taskid(taskId);
    HttpMgr::Post(Cmd::Sweep, request, {this, [this](const protos::SweepResp& reply) {
                                            // A refused sweep gives nothing, so it is neither counted nor announced.
                                            if (!Succeeded(reply)) return;
                                            UICore::Ins().PopupReward(ListOf(reply.props()), {}, ListOf(reply.armors()),
                                                                      true, kRewardTitle);
                                            ClearChallenge();
                                            EventTool::Send(EventKey::OnRefreshGameUITarget);
                                            // Raised before OnChallengeSweep is sent, so that its
                                            // listeners read the new number.
                                            ++SweepNum;
                                            EventTool::Send(EventKey::OnChallengeSweep);
                                        }});
}

void LevelCore::ChallengeTaskStatus(int type) {
    // Lowered at once, without waiting for a reply; EndRun raises it when the player dies in a
    // challenge.
    ShowChallengeFailed = false;
    protos::ChallengeTaskStatusReq request;
    request.set_type(type);
    HttpMgr::Post(Cmd::ChallengeTaskStatus, request);
}

// Goes down from the highest star and returns one above the first whose rows are all passed,
// without looking at the lower ones. If stars 1 and 2 are passed but 3 and 4 each have a row open,
// 4 and 3 fail, 2 holds and the result is 3. The result runs from 1 to 5.
int LevelCore::GetChallengeUnlockStar() const {
    const auto& rows = CfgCore::Configs().TbChallengeConfig.DataList();
    for (int star = kHighestStar; star >= 1; --star) {
        const bool allPassed = std::ranges::all_of(rows, [&](const ChallengeConfig& row) {
            // Rows of other stars count as true, so a star without rows counts as passed.
            return row.Star != star || std::ranges::find(ChallengePassedList, row.ID) != ChallengePassedList.end();
        });
        if (allPassed) return star + 1;
    }
    return 1;
}

}  // namespace nf
