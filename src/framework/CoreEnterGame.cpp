// Core's way into a level, and the count of the time played there.
#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/Transport.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr const char* kHud = "GameUI";
constexpr const char* kCompletedWindow = "CompletedUI";
constexpr const char* kFirstTeach = "MoveRotateTeach";
/// For which the loading screen stays up over a level that is ready, while its enemies and lights settle.
constexpr float kSettleSeconds = 1;
constexpr const char* kFirstOpening = "TL_Scene_KaiChang";
constexpr const char* kSecondOpening = "TL_Scene_KaiChang2";
// The tracking points of the openings.
constexpr int kOpeningStarted = 5, kFirstOpeningSeen = 6, kSecondOpeningStarted = 7, kOpeningsSeen = 8;

/// The difficulty of the revive point's level; 1 if the story does not know it.
int DifficultyOfLevel(int levelId) {
    for (const GameProgressConfig& row : CfgCore::Configs().TbGameProgressConfig.DataList()) {
        if (row.LevelId == levelId) return row.Difficult;
    }
    return 1;
}

}  // namespace

void Core::OnClickEnterGame(bool test) {
    Scheduler::Start(EnterGame(test));
}

Task Core::EnterGame(bool test) {
    LevelCore& level = LevelCore::Ins();
    gameDifficulty = DifficultyOfLevel(LevelOfPoint(level.CurRevivePointUnitId));
    AudioCore::Ins().StopBGM();
    AudioCore::Ins().StopEnv();
    SetGameStatus(EGameStatus::Loading);
    LoadingUI::Open();

    co_await PlayerCore::Ins().LoadPlayerTemplate_EnterGame();
    co_await CameraCore::Ins().Camera_EnterGame();
    const bool inBedroom = level.backBedRoomMode != BackMethod::None;
    const int reviveId = inBedroom ? bedRoomRevivePointId : test ? kTestRevivePoint : level.CurRevivePointUnitId;
    co_await level.LoadLevelAndSceneByRevivePointAndMovePlayer(reviveId, false);

    UICore::Ins().ClearWindow();
    UICore::Ins().Open(kHud);
    SetGameStatus(EGameStatus::Game);
    StartPassTimer();

    // A new player first sees the openings. The test level is entered at its own point, whatever the account's
    // revive point: neither the openings nor a lesson start there.
    const bool newPlayer = !TeachCore::Ins().IsTeachComplete(TeachName::KaiChangTimeline);
    const bool atFirstPoint = !inBedroom && reviveId == kFirstRevivePoint;
    if (!newPlayer && !inBedroom) {
        const Ref<RevivePoint_Arg> revive = level.GetReviveParam(level.CurRevivePointUnitId);
        if (revive && revive->Bool1Arg) level.ShowFinal();
    }

    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
    // A quit between the end of the story and its record's window leaves the record to show now.
    if (inBedroom && level.backBedRoomMode == BackMethod::Completed && level.TakeUnseenRecord()) {
        UICore::Ins().Open(kCompletedWindow);
    }
    if (newPlayer && !test) {
        PlayOpenings();
    } else if (atFirstPoint) {
        EventTool::Send(EventKey::TeachEvent, kFirstTeach);
    }
}

void Core::PlayOpenings() {
    TrackCore::Ins().Tracking(kOpeningStarted);
    TimelineCore::Ins().PlayScene(kFirstOpening, false,
                                  {this, [this] {
                                       TrackCore::Ins().Tracking({kFirstOpeningSeen, kSecondOpeningStarted});
                                       TimelineCore::Ins().PlayScene(kSecondOpening, false,
                                                                     {this, [this] {
                                                                          TrackCore::Ins().Tracking(kOpeningsSeen);
                                                                          OnOpeningsSeen();
                                                                      }});
                                   }});
}

void Core::OnOpeningsSeen() {
    TeachCore::Ins().SaveOneTeach(static_cast<int>(TeachName::KaiChangTimeline));
    EventTool::Send(EventKey::TeachEvent, kFirstTeach);
}

void Core::StartNewGameInGame(int reviveId, int gameDiff) {
    LevelCore& level = LevelCore::Ins();
    level.backBedRoomMode = BackMethod::None;
    // The server has made the start point the run's revive point, as a lantern would: a death before the first
    // lantern of the run comes to there, not at the last one of the run before.
    if (level.CurRevivePointUnitId != reviveId) {
        level.LastRevivePointUnitId = std::exchange(level.CurRevivePointUnitId, reviveId);
    }
    Scheduler::Start(ChangeStartPoint(reviveId, gameDiff));
}

Task Core::ChangeStartPoint(int reviveId, int gameDiff) {
    gameDifficulty = gameDiff;
    LoadingUI::Open();
    co_await NextFrame();

    UICore::Ins().ClearWindow();
    co_await LevelCore::Ins().LoadLevelAndSceneByRevivePointAndMovePlayer(reviveId, false);
    UICore::Ins().Open(kHud);
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        // A run is begun from the bedroom, where the hands were emptied: it starts with the weapon last held, unless
        // its first room is walked.
        const Handle<GameUI> hud = GameUI::Get();
        if (!player->CurWeapon() && hud && !hud->IsOnlyWalk()) Transport::TakeOutWeapon();
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) controller->LookAtForward();
    }

    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
    StartPassTimer();
}

void Core::StartPassTimer() {
    StopPassTimer();
    passTimer = Scheduler::Start(UpdatePassTimer());
}

void Core::StopPassTimer() {
    Scheduler::Stop(passTimer);
}

Task Core::UpdatePassTimer() {
    for (passTime = 0;; co_await NextFrame()) passTime += TimeTools::DeltaTime();
}

}  // namespace nf
