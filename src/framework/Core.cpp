// Core's start-up, frame and restart. CoreLogin.cpp and CoreEnterGame.cpp hold the rest.
#include "framework/Core.h"

#include "engine/host/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/SaveCore.h"
#include "framework/SceneCore.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/CameraCore.h"
#include "level/IndicatorCore.h"
#include "level/LevelCore.h"
#include "level/MapCore.h"
#include "level/ParticleCore.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/PlayerCore.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/IAPCore.h"
#include "services/LoginCore.h"
#include "services/MailCore.h"
#include "services/MallCore.h"
#include "services/RankCore.h"
#include "services/RedPointCore.h"
#include "services/SignInCore.h"
#include "services/SynthesisCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr int kLoggedInElsewhereText = 100007;
constexpr int kTokenExpiredText = 100027;
constexpr int kLevelConstantsRow = 2;
constexpr int kStartedPoint = 1;

// Kept by the engine and not by a Core, so a restart clears it explicitly.
struct UpdateEvent : Event<float> {};

}  // namespace

void Core::RegisterUpdate(Action<float> handler) {
    Engine::Get<UpdateEvent>().Add(std::move(handler));
}

void Core::UnRegisterUpdate(const Action<float>& handler) {
    Engine::Get<UpdateEvent>().Remove(handler);
}

void Core::OnCreated() {
    // Comes before the start-up task, which loads the start scene and would otherwise lose this
    // object on the way.
    AddDontDestroy(GetObject());
    TimeTools::Init();
    EventTool::Reg(EventKey::GlobalTip, {this, &Core::OnGlobalTip});
    // The task's first step runs inside this call, so the clock and the tip handler are set up
    // above it.
    Scheduler::Start(EnterUIScene());
}

void Core::OnUpdate(float) {
    // The managers go first, so the handlers see what they did this frame. Both get the game's own
    // delta, which is 0 while paused, and not the engine's argument.
    CoreRegistry::Get().Update(TimeTools::DeltaTime());
    Engine::Get<UpdateEvent>()(TimeTools::DeltaTime());
    // Unscaled, so it runs on while the game is paused.
    Graphics::SetGlobal("myTime", static_cast<float>(Time::UnscaledNow()));
}

/// Each may use those before it. This is also the order of their updates.
Task Core::InitManagers() {
    // Ins() makes and registers a manager just before its Init() is awaited, which turns this
    // order into the update order. A manager that an earlier Init() already uses is registered at
    // that moment instead. The tables lead because Configs() throws until they are loaded.
    co_await CfgCore::Ins().Init();
    co_await LangCore::Ins().Init();
    co_await AudioCore::Ins().Init();
    co_await SaveCore::Ins().Init();
    co_await TrackCore::Ins().Init();
    co_await SettingCore::Ins().Init();
    co_await UICore::Ins().Init();
    co_await CameraCore::Ins().Init();
    co_await ParticleCore::Ins().Init();
    co_await TimelineCore::Ins().Init();
    co_await BagCore::Ins().Init();
    co_await LevelCore::Ins().Init();
    co_await SceneCore::Ins().Init();
    co_await PlayerCore::Ins().Init();
    co_await IAPCore::Ins().Init();
    co_await IndicatorCore::Ins().Init();
    co_await WeaponCore::Ins().Init();
    co_await TalentCore::Ins().Init();
    co_await ArmorCore::Ins().Init();
    co_await MallCore::Ins().Init();
    co_await RedPointCore::Ins().Init();
    co_await VipCardCore::Ins().Init();
    co_await BattlePassCore::Ins().Init();
    co_await MailCore::Ins().Init();
    co_await SynthesisCore::Ins().Init();
    co_await MapCore::Ins().Init();
    co_await TeachCore::Ins().Init();
    co_await LoginCore::Ins().Init();
    co_await SignInCore::Ins().Init();
    co_await RankCore::Ins().Init();
}

Task Core::EnterUIScene() {
    co_await InitManagers();
    TrackCore::Ins().Tracking(kStartedPoint);

    UITools::CreateUIRoot();
    LoadingUI::Open();
    // A new Core already has this status, so unless something has changed it since, no event is
    // sent.
    SetGameStatus(EGameStatus::Loading);
    co_await SceneCore::Ins().LoadSceneCo(SceneCore::kStartScene);
    // What remains is counted in seconds and shown, so it runs at the player's frame rate.
    Screen::SetUnpaced(false);
    AudioCore::Ins().PlayBGM("Zhujiemian");
    AudioCore::Ins().PlayEnv("Zhujiemian1");
    co_await Seconds(0.5);

    SetGameStatus(EGameStatus::UIScene);
    LoadingUI::Close();
    UICore::Ins().Open("StartUI");
    // Set last, so code that runs while the start menu opens still reads -1.
    bedRoomRevivePointId = ExtendUtil::ToInt(CfgCore::Configs().TbConstantConfig.Get(kLevelConstantsRow).Value4);
}

void Core::SetGameStatus(EGameStatus newStatus) {
    // The new status is stored before the event goes out, so a handler that asks GetGameStatus()
    // gets it. Setting the same status twice in a row sends one event at most.
    if (std::exchange(status, newStatus) != newStatus) EventTool::Send(EventKey::GameStatusChange, newStatus);
}

void Core::OnGlobalTip(const std::string& type) {
    // The one tip that restarts without asking the player first.
    if (type == GlobalTips::TimeOutReLogin) {
        RestartGame_JIT();
    } else if (type == GlobalTips::RepeatLogin) {
        UILocker::UnlockUIAll();
        OfferRestart(kLoggedInElsewhereText);
    } else if (type == GlobalTips::TokenExpire) {
        UILocker::UnlockUIAll();
        // On the start scene an expired token only lifts the UI locks, with no popup.
        if (!SceneCore::Ins().IsCurScene(SceneCore::kStartScene)) OfferRestart(kTokenExpiredText);
    }
}

void Core::OfferRestart(int textId) {
    UICore::Ins().PopupOnly(UIPopup::CommonText, {this, &Core::RestartGame_JIT}, {Lang::Get(textId)});
}

void Core::OnApplicationPause(bool paused) {
    if (!paused) HttpMgr::CloseAdTimeOutPanel();
    EventTool::Send(paused ? EventKey::OnApplicationPause : EventKey::OnApplicationResume);
}

void Core::RestartGame_JIT() {
    // Saved before anything is torn down, so the next boot finds automatic login switched off.
    LoginCore::Ins().lastLoginInfo.autoLogin = false;
    LoginCore::Ins().SaveLastLoginInfo();
    Engine::Get<UpdateEvent>().Clear();
    // Destroys the scene objects, this one among them, so nothing below may touch a member.
    GameInit::Ins().RestartGame_Native();
    // After the objects' last hooks, one of which might have taken a lock.
    UILocker::UnlockUIAll();
    // The managers go last: if the hook of a dying object called Ins() on one already disposed of,
    // that would make a new one, which would stay registered into the next run.
    CoreRegistry::Get().DisposeAll();
}

}  // namespace nf
