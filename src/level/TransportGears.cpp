#include "level/TransportGears.h"

#include "engine/core/Fields.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/MultiTrigger.h"
#include "level/Transport.h"

namespace nf {
namespace {

constexpr float kFadeSeconds = 1.5f;
/// That the new place can settle behind the loading screen.
constexpr float kSettleSeconds = 2;
constexpr float kBeforeLoadSeconds = 0.2f;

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
    handle = Transport::Start(this, target, Journey(target), TaskStage::PerFrame);
}

void BlackLoadingTransportTrigger_Gear::OnExitArea() {
    Send(PointMotion::LeaveTrigger);
}

Task BlackLoadingTransportTrigger_Gear::Journey(int reviveId) {
    UITools::Mask()->TweenBlack(kFadeSeconds);
    co_await Seconds(kFadeSeconds);
    LoadingUI::Open();
    co_await Transport::Arrive(reviveId);
    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
    UITools::Mask()->TweenClear(kFadeSeconds);
    co_await Seconds(kFadeSeconds);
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

}  // namespace nf
