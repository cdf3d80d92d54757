// Core's way into a level, and the count of the time played there.
#include "framework/Core.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

constexpr const char* kHud = "GameUI";
/// For which the loading screen stays up over a level that is ready, while its enemies and lights settle.
constexpr float kSettleSeconds = 1;

}  // namespace

void Core::OnClickEnterGame(bool test) {
    Scheduler::Start(EnterGame(test));
}

Task Core::EnterGame([[maybe_unused]] bool test) {
    gameDifficulty = 1;
    AudioCore::Ins().StopBGM();
    AudioCore::Ins().StopEnv();
    SetGameStatus(EGameStatus::Loading);
    LoadingUI::Open();

    UICore::Ins().ClearWindow();
    UICore::Ins().Open(kHud);
    SetGameStatus(EGameStatus::Game);
    StartPassTimer();

    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
}

void Core::StartNewGameInGame(int reviveId, int gameDiff) {
    Scheduler::Start(ChangeStartPoint(reviveId, gameDiff));
}

Task Core::ChangeStartPoint([[maybe_unused]] int reviveId, int gameDiff) {
    gameDifficulty = gameDiff;
    LoadingUI::Open();
    co_await NextFrame();

    UICore::Ins().ClearWindow();
    UICore::Ins().Open(kHud);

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
