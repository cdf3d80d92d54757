#include "level/gears/GearBase.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "level/points/LevelPoint.h"

namespace nf {

void GearBase::Describe(Fields& fields) {
    PointBase::Describe(fields);
    fields.Optional("itemId", itemId);
}

void GearBase::OnProduced(LevelPoint& point) {
    GetTransform().SetPosition(point.GetTransform().Position());
    PointBase::OnProduced(point);
}

void GearBase::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send&, Handle<LevelPoint>) {
    switch (action.action) {
        case PointAction::On: On(); break;
        case PointAction::Off: Off(); break;
        case PointAction::Unlock: Unlock(); break;
        default: break;
    }
}

int GearBase::UnitId() const {
    return owner ? owner->PointId() : -1;
}

InteractResult GearBase::Interact() {
    Send(PointMotion::Interact);
    EventTool::Send(EventKey::OnInteractGear, Handle<GearBase>(this));
    return InteractResult::Success;
}

void GearBase::MatchSuccess() {}

void GearBase::CullGear() {
    if (std::exchange(culled, true)) return;
    SetCulled(true);
}

void GearBase::UnCullGear() {
    if (!std::exchange(culled, false)) return;
    SetCulled(false);
}

void GearBase::On() {
    Send(PointMotion::WhenOn);
}

void GearBase::Off() {
    Send(PointMotion::WhenOff);
}

void GearBase::Unlock() {
    Send(PointMotion::WhenUnlock);
}

bool GearBase::IsLocked() const {
    return owner && owner->CurStatus() == PointStatus::Lock;
}

InteractResult GearBase::InteractLockLogic() {
    return InteractResult::InteractTips;
}

}  // namespace nf
