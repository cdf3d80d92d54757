#include "level/points/LevelMessages.h"

#include "engine/core/Fields.h"
#include "level/points/LevelPoint.h"

namespace nf {

void MsgUnit_Send::Describe(Fields& fields) {
    fields.Required("messageId", messageId);
    fields.Optional("motion", motion);
    fields.Optional("sendArgs", sendArgs);
}

void MsgReceiveAction::Describe(Fields& fields) {
    fields.Required("action", action);
    fields.Optional("actionArgs", actionArgs);
}

void MsgUnit_Receive::Describe(Fields& fields) {
    fields.Required("messageId", messageId);
    fields.Optional("messageActions", messageActions);
}

void LevelPointMsgSender::Describe(Fields& fields) {
    fields.Optional("messageSenders", messageSenders);
}

void LevelPointMsgSender::TrySend(PointMotion motion) const {
    // Without the level's registry, a message reaches nobody; the point's own status is kept by the point.
    (void)motion;
}

void LevelPointMsgReceiver::Describe(Fields& fields) {
    fields.Optional("messageReceives", messageReceives);
}

void LevelPointMsgReceiver::OnReceiveMessage(const MsgUnit_Send& message, Handle<LevelPoint> sender) {
    for (const MsgUnit_Receive& unit : messageReceives) {
        if (unit.messageId == message.messageId) Apply(unit.messageActions, message, sender);
    }
}

void LevelPointMsgReceiver::Apply(const std::vector<MsgReceiveAction>& actions, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    if (Point) Point->OnReceiveMessage(actions, message, sender);
}

}  // namespace nf
