#include "level/gears/Lift.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "framework/Lang.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

constexpr int kNoSuchFloorText = 229214;

}  // namespace

void Elevator_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("pos", pos);
    fields.Optional("rot", rot);
}

void Elevator_Arg::Recover_ToIns(LevelPoint& point) {
    const Handle<Elevator_Gear> lift = point.Instance<Elevator_Gear>();
    if (!lift || !lift->OutPoint()) return;
    lift->OutPoint()->SetPosition(pos);
    lift->OutPoint()->SetEuler(rot);
}

void Elevator_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("outPoint", outPoint);
}

InteractResult Elevator_Gear::Interact() {
    if (IsLocked()) return InteractResult::InteractTips;
    GearBase::Interact();
    UICore::Ins().Open(ElevatorUI::kName, {Handle<IElevator>(this)});
    return InteractResult::Success;
}

void Elevator_Gear::On() {
    // Saved before the motion's messages, which may post the level's record.
    SetStatus(PointStatus::On);
    GearBase::On();
}

Handle<Elevator_Gear> Elevator_Gear::FindLift(int floor) {
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    if (!level) return {};
    for (const Handle<LevelPoint>& point : level->AllPoints()) {
        const auto* gear = dynamic_cast<const LevelPointGear*>(point.Get());
        if (!gear || gear->gearType != GearType::Elevator_Gear) continue;
        const Handle<Elevator_Gear> lift = gear->Instance<Elevator_Gear>();
        if (lift && lift->Floor() == floor) return lift;
    }
    return {};
}

void Elevator_Gear::Transport(int floor) {
    const Handle<Elevator_Gear> target = FindLift(floor);
    // The player stays, and is told why: a floor whose lift is not built, or whose car this scene does not have (the
    // ride's cutscenes would have nowhere to play, and would leave the input locked), or one still without power.
    if (!target || !TimelineCore::CanStageLift(Floor()) || !TimelineCore::CanStageLift(floor)) {
        UICore::Ins().FlyFontText(Lang::Get(kNoSuchFloorText));
        return;
    }
    if (target->IsLocked()) {
        UICore::Ins().FlyFontText(Lang::Get(target->InteractTips()));
        return;
    }
    Scheduler::Start(_PlayElevatorShow(target));
}

Task Elevator_Gear::_PlayElevatorShow(Handle<Elevator_Gear> targetElevator) {
    // Values, not fields: the lifts may be recycled while their cutscenes play.
    const int from = Floor(), to = targetElevator->Floor();
    const Vector3 outPosition = targetElevator->OutPoint()->Position();
    const Quaternion outRotation = targetElevator->OutPoint()->Rotation();
    UILocker::LockUI(this);

    const auto boarded = std::make_shared<bool>(false);
    TimelineCore::Ins().PlayJinDianTi(from, Action<>::Unowned([boarded] { *boarded = true; }));
    co_await Until([boarded] { return *boarded; });

    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->OpenBlack();
    PlayerCore::Ins().PlayerTransport(outPosition, outRotation);
    co_await NextFrame();
    co_await NextFrame();

    const auto arrived = std::make_shared<bool>(false);
    TimelineCore::Ins().PlayChuDianTi(to, Action<>::Unowned([arrived] { *arrived = true; }));
    co_await Until([arrived] { return *arrived; });
    UILocker::UnlockUI(this);
}

}  // namespace nf
