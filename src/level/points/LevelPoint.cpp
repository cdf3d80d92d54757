#include "level/points/LevelPoint.h"

#include "engine/core/Fields.h"

namespace nf {

void LevelPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("pointId", pointId);
    fields.Optional("initStatus", initStatus);
    fields.Optional("needSave", needSave);
}

void LevelPoint::Validate() {}

void LevelPoint::SetStatus(PointStatus status) {
    curStatus = status;
}

void LevelPoint::LoadInstance() {}

void LevelPoint::UnloadInstance(bool) {}

bool LevelPoint::Obeys(PointAction) const {
    return true;
}

bool LevelPoint::CanCull() const {
    return true;
}

void LevelPoint::RecoverStatus() {}

void LevelPoint::OnEnabled() {}

void LevelPoint::OnDisabled() {}

void LevelPoint::ApplyToStatus(PointAction action) {
    if (!Obeys(action)) return;
    switch (action) {
        case PointAction::Show: SetStatus(PointStatus::Show); break;
        case PointAction::Hide: SetStatus(PointStatus::Hide); break;
        case PointAction::On: SetStatus(PointStatus::On); break;
        case PointAction::Off: SetStatus(PointStatus::Off); break;
        case PointAction::Lock: SetStatus(PointStatus::Lock); break;
        case PointAction::Destroy: SetStatus(PointStatus::Destroy); break;
        default: break;
    }
}

void LevelPoint::OnReceiveMessage(std::span<const MsgReceiveAction> actions, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    for (const MsgReceiveAction& action : actions) {
        ApplyToStatus(action.action);
        if (instanceObj) instanceObj->OnReceiveMessage(action, message, sender);
    }
}

void LevelPoint::SelfMessage(PointAction action, std::string args) {
    const MsgReceiveAction unit{.action = action, .actionArgs = std::move(args)};
    OnReceiveMessage(std::span(&unit, 1), MsgUnit_Send{}, this);
}

}  // namespace nf
