#include "level/TransportGears.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "framework/Core.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "level/LevelCore.h"
#include "level/MultiTrigger.h"
#include "level/TheLevel.h"
#include "level/Transport.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

/// That the new place can settle behind the loading screen.
constexpr float kSettleSeconds = 2;
constexpr float kBeforeLoadSeconds = 0.2f;
constexpr float kAfterHomeSeconds = 1;
constexpr float kWhiteSeconds = 2;
constexpr float kClearSeconds = 0.3f;
constexpr const char* kCompletedWindow = "CompletedUI";

/// Runs the cutscene, as a step of a task.
Task Watch(std::function<void(Action<>)> play) {
    const auto finished = std::make_shared<bool>(false);
    play(Action<>::Unowned([finished] { *finished = true; }));
    co_await Until([finished] { return *finished; });
}

}  // namespace

void BlackLoadingTransportTrigger_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("trigger", trigger);
}

void BlackLoadingTransportTrigger_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    trigger->OnTriggerEnterAction.Add({this, &BlackLoadingTransportTrigger_Gear::OnEnterArea});
    trigger->OnTriggerExitAction.Add({this, &BlackLoadingTransportTrigger_Gear::OnExitArea});
}

void BlackLoadingTransportTrigger_Gear::OnRecycle() {
    trigger->OnTriggerEnterAction.Remove({this, &BlackLoadingTransportTrigger_Gear::OnEnterArea});
    trigger->OnTriggerExitAction.Remove({this, &BlackLoadingTransportTrigger_Gear::OnExitArea});
    GearBase::OnRecycle();
}

void BlackLoadingTransportTrigger_Gear::OnEnterArea() {
    Send(PointMotion::ContactTrigger);
    if (Scheduler::IsRunning(handle)) return;
    const int target = LevelCore::Ins().LastRevivePointUnitId;
    handle = Transport::Start(this, target, Transport::ThroughBlack(target), TaskStage::PerFrame);
}

void BlackLoadingTransportTrigger_Gear::OnExitArea() {
    Send(PointMotion::LeaveTrigger);
}

InteractResult BlackLoadingTransport_Gear::Interact() {
    GearBase::Interact();
    const auto& record = Arg<TimelineTransport_Arg>();
    const std::string scene = record.SceneAt(LevelCore::Ins().levelSaveCache.GetGameProgress());
    Transport::Start(this, record.Int1Arg, Journey(record.Int1Arg, scene));
    return InteractResult::Success;
}

Task BlackLoadingTransport_Gear::Journey(int reviveId, std::string scene) {
    LoadingUI::Open();
    co_await Seconds(kBeforeLoadSeconds);
    co_await Transport::Arrive(reviveId, scene);
    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
}

// Home through a cutscene.

void TimelineBackHomeTransport_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("timelinePos", timelinePos);
}

InteractResult TimelineBackHomeTransport_Gear::Interact() {
    const InteractResult result = GearBase::Interact();
    const LevelPointArg& arg = Arg();
    Transport::Start(this, arg.Int1Arg, Journey(arg.Int1Arg, arg.Str1Arg + "S"));
    return result;
}

Task TimelineBackHomeTransport_Gear::Journey(int reviveId, std::string cutscene) {
    // Read now: the gear goes with its level once the player is home.
    const Transform& place = *timelinePos;
    co_await Watch([&place, cutscene](Action<> done) { TimelineCore::Ins().PlayBackHome(cutscene, place, done); });
    co_await LevelCore::Ins().LoadLevelAndSceneByRevivePointAndMovePlayer(reviveId, true);
    // The display stays open through the journey, so it takes the layout of the place it arrives at itself: in the
    // bedroom, walking only, with the weapon put away.
    if (const Handle<GameUI> hud = GameUI::Get()) hud->ChooseLayout();
    // Home, the player looks ahead, not where they last looked at the keepsake.
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) controller->LookAtForward();
    }
    co_await Seconds(kAfterHomeSeconds);
}

// The ending.

std::pair<std::string, int> WhiteBackBedroomTrigger_Gear::EndingOf(int difficulty) {
    switch (difficulty) {
        case 1: return {"TL_Scene_JieJu1", 63};
        case 2: return {"TL_Scene_JieJu2", 66};
        case 3: return {"TL_Scene_JieJu3", 68};
        default: return {"TL_Scene_JieJu1", 0};
    }
}

void WhiteBackBedroomTrigger_Gear::OnEnterArea() {
    Trigger_Gear::OnEnterArea();
    Scheduler::Start(Ending(), TaskStage::RealTime);
}

Task WhiteBackBedroomTrigger_Gear::Ending() {
    // By value: the level, and this gear with it, goes once the bedroom loads.
    const HoldKey lock(this);
    UILocker::LockUI(lock);
    PlayerCore::Ins().SyncDeadAndTimer();
    UITools::Mask()->TweenWhite(kWhiteSeconds);
    co_await Seconds(kWhiteSeconds);

    const std::pair<std::string, int> chosen = EndingOf(Core::Ins().GameDifficulty());
    const std::string cutscene = chosen.first;
    if (chosen.second > 0) TrackCore::Ins().Tracking(chosen.second);
    // Each story level holds the ending's point under its own number; a level without one plays the ending where the
    // player stands.
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    const int own = level ? level->LevelId() * 10000 + kEndingPoint % 10000 : kEndingPoint;
    const int ending = LevelCore::Ins().GetPoint(kEndingPoint) ? kEndingPoint : own;
    if (LevelCore::Ins().GetPoint(ending)) co_await Transport::Arrive(ending, kEndingScene);
    UITools::Mask()->TweenClear(kClearSeconds);
    UILocker::UnlockUI(lock);
    co_await Watch([cutscene](Action<> done) {
        TimelineCore::Ins().PlayScene(cutscene, true, Action<>::Unowned([done] {
                                          UITools::Mask()->OpenBlack();
                                          done();
                                      }));
    });
    LevelCore::Ins().HideFinal();

    UILocker::LockUI(lock);
    co_await Watch([](Action<> done) { LevelCore::Ins().BackToBedroom(BackMethod::Completed, done); });
    co_await NextFrame();
    co_await NextFrame();
    UITools::Mask()->TweenClear(kClearSeconds);
    co_await Until([] { return !LoadingUI::IsOpen(); });
    UILocker::UnlockUIAll();
    UICore::Ins().Open(kCompletedWindow);
}

}  // namespace nf
