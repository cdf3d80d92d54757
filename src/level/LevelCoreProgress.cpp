// The run: the revive point, the story's steps, and the way home at its end.
#include <proto/Login.pb.h>

#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/ResSandbox.h"
#include "framework/SaveCore.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GivingThanks.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kRevivePointTimeout = 20;
constexpr const char* kCreditsSound = "Anni7";
constexpr const char* kUnseenRecordKey = "UnseenGameRecord";

/// A completed run's record whose window has not been closed yet; Uid 0 when there is none.
struct UnseenRecord {
    void Describe(Fields& fields) {
        fields.Optional("Uid", Uid);
        fields.Optional("record", record);
    }

    int Uid = 0;
    GameRecord record;
};

}  // namespace

void GameRecord::Describe(Fields& fields) {
    fields.Optional("Difficult", Difficult);
    fields.Optional("DeadCount", DeadCount);
    fields.Optional("PassTime", PassTime);
    fields.Optional("KillCount", KillCount);
    fields.Optional("ConsumeAmmo", ConsumeAmmo);
}

void LevelCore::ChangeRevivePoint(int pointId, Action<bool> done) {
    // Keyed by the point, by value: several gears may ask at once.
    TimeTools::Pause(pointId);
    protos::RevivePointSyncReq request;
    request.set_id(pointId);
    HttpMgr::Post(Cmd::RevivePointSync, request,
                  {this,
                   [this, pointId, done](const protos::RevivePointSyncResp& reply) {
                       TimeTools::Continue(pointId);
                       const bool agreed = Succeeded(reply);
                       if (agreed) {
                           LastRevivePointUnitId = std::exchange(CurRevivePointUnitId, pointId);
                       }
                       // A refusal is told too, so that the caller can let go of its lock.
                       done(agreed);
                       // The server keeps the new place at once, so what changed on the way there goes with it:
                       // otherwise a player who quits before the next save comes back there to an older world.
                       if (agreed && levelSaveCache.HasUnsentChanges()) levelSaveCache.SendSaveToServer();
                   }},
                  kRevivePointTimeout);
}

bool LevelCore::TryAddGameProgress(int pointId, Action<> callback) {
    const GameProgressConfig* row = nullptr;
    const int progress = levelSaveCache.GetGameProgress();
    const int difficulty = Core::Ins().GameDifficulty();
    for (const GameProgressConfig& candidate : CfgCore::Configs().TbGameProgressConfig.DataList()) {
        if (candidate.Progress == progress && candidate.Difficult == difficulty &&
            candidate.TriggerPointId == pointId) {
            row = &candidate;
            break;
        }
    }
    if (!row) return false;

    const int next = row->Progress + 1;
    protos::ProgressSyncReq request;
    *request.mutable_level() = levelSaveCache.GetLevelItemReq();
    request.set_gameprogress(next);
    UILocker::LockUI(this);
    TimeTools::Pause(this);
    HttpMgr::Post(Cmd::ProgressSync, request, {this, [this, next, callback](const protos::ProgressSyncResp&) {
                                                   UILocker::UnlockUI(this);
                                                   TimeTools::Continue(this);
                                                   levelSaveCache.SyncGameProgress(next);
                                                   UnloadEnemyLevel();
                                                   LoadEnemyLevel(true);
                                                   EventTool::Send(EventKey::OnAddProgress);
                                                   callback();
                                                   // The request carried what had changed before the step; what the
                                                   // step's own message changed after it (a car sent down, a door
                                                   // opened) goes now, or a quit before the next save would keep the
                                                   // new step without what it opened.
                                                   if (levelSaveCache.HasUnsentChanges()) {
                                                       levelSaveCache.SendSaveToServer();
                                                   }
                                               }});
    return true;
}

void LevelCore::BackToBedroom(BackMethod method, Action<> callback) {
    const int difficulty = Core::Ins().GameDifficulty();
    protos::SyncBackTypeReq request;
    request.set_type(static_cast<int>(method));
    request.set_difficulty(difficulty);
    HttpMgr::Post(Cmd::SyncBackType, request,
                  {this, [this, method, difficulty, callback](const protos::SyncBackTypeResp& reply) {
                       EndRun(method, difficulty, reply);
                       callback();
                       // A death or the ending may have left the player in another status.
                       if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
                           player->SetCurStatus(PlayerStatus::None);
                       }
                   }});
}

void LevelCore::EndRun(BackMethod method, int difficulty, const protos::SyncBackTypeResp& reply) {
    Core::Ins().StopPassTimer();
    if (method == BackMethod::Completed) {
        if (Core::Ins().GameDifficulty() >= CurUnlockedDifficult)
            CurUnlockedDifficult = Core::Ins().GameDifficulty() + 1;
        gameRecord = {.Difficult = difficulty,
                      .DeadCount = reply.deadtimes(),
                      .PassTime = reply.passtimes(),
                      .KillCount = reply.killnum(),
                      .ConsumeAmmo = reply.consumesbullets()};
        // Before the bedroom loads: the server has already cleared the run.
        SaveCore::Save(kUnseenRecordKey, UnseenRecord{.Uid = Core::Ins().Uid(), .record = gameRecord}, true);
    }
    if (method == BackMethod::Died && IsInChallenge()) ShowChallengeFailed = true;
    ClearChallenge();
    BagCore::Ins().GamePassedClearBag();
    levelSaveCache.SyncGameProgress(1);
    GamePassClearDrops();
    levelSaveCache.GamePassClearAllCache();
    backBedRoomMode = method;
    LoadLevelAndSceneByRevivePointAndMoveTo(Core::Ins().BedRoomRevivePointId(), true);
}

bool LevelCore::TakeUnseenRecord() {
    const auto unseen = SaveCore::LoadIfExist<UnseenRecord>(kUnseenRecordKey);
    if (unseen.Uid == 0 || unseen.Uid != Core::Ins().Uid()) return false;
    gameRecord = unseen.record;
    return true;
}

void LevelCore::MarkRecordSeen() const {
    if (SaveCore::KeyExist(kUnseenRecordKey)) SaveCore::Save(kUnseenRecordKey, UnseenRecord{}, true);
}

void LevelCore::ClearChallenge() {
    if (challengeHandler) challengeHandler->Dispose();
    challengeHandler = nullptr;
    levelSaveCache.ClearChallengeCache();
}

void LevelCore::GamePassClearDrops() {
    for (const Drop& drop : std::exchange(curDropObjs, {})) {
        if (drop.reward) ResSandbox::RecycleObject(drop.reward->GetObject());
    }
}

void LevelCore::ShowFinal() {
    if (const Handle<GameUI> hud = GameUI::Get()) {
        hud->OnlyWalk(true);
        hud->helpPanel->SetActive(false);
    }
    if (const Handle<GivingThanks> credits = UITools::GivingThanks()) credits->Show();
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->ForceUnloadWeapon();
    AudioCore::Ins().PlayUI(kCreditsSound);
}

void LevelCore::HideFinal() {
    if (const Handle<GameUI> hud = GameUI::Get()) hud->CancelOnlyWalk();
    if (const Handle<GivingThanks> credits = UITools::GivingThanks()) credits->Hide();
    PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (player && player->LastWeapon()) player->LoadWeaponInstance(player->LastWeapon()->Config().ID);
}

}  // namespace nf
