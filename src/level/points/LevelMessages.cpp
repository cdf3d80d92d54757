#include "level/points/LevelMessages.h"

#include "engine/core/Fields.h"
#include "framework/Clog.h"
#include "level/LevelCore.h"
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
    for (const MsgUnit_Send& unit : messageSenders) {
        if (unit.motion == motion) LevelCore::Ins().SendUnitMessage(unit, Point);
    }
}

void LevelPointMsgReceiver::Describe(Fields& fields) {
    Object::Describe(fields);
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

void MessageRegistry::Register(LevelPointMsgReceiver& receiver) {
    for (const MsgUnit_Receive& unit : receiver.messageReceives) {
        std::vector<Handle<LevelPointMsgReceiver>>& list = receiverDict[unit.messageId];
        if (std::ranges::find(list, Handle<LevelPointMsgReceiver>(receiver)) == list.end()) list.push_back(receiver);
    }
}

void MessageRegistry::UnRegister(LevelPointMsgReceiver& receiver) {
    for (auto& [id, list] : receiverDict) std::erase(list, Handle<LevelPointMsgReceiver>(receiver));
}

void MessageRegistry::Send(const MsgUnit_Send& message, const Handle<LevelPoint>& sender) {
    const auto found = receiverDict.find(message.messageId);
    if (found == receiverDict.end() || found->second.empty()) {
        Clog::LogEF("message {0}: nobody receives it", message.messageId);
        return;
    }
    for (const Handle<LevelPointMsgReceiver>& receiver : std::vector(found->second)) {
        if (receiver) receiver->OnReceiveMessage(message, sender);
    }
}

}  // namespace nf
