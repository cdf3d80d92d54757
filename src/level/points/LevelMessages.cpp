#include "level/points/LevelMessages.h"

#include <charconv>

#include "engine/core/Fields.h"
#include "framework/Clog.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/SceneCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPoint.h"

namespace nf {
namespace {

constexpr std::string_view kBossScene = "Scene2";

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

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
    // Conditions have no kinds yet, so every unit of the motion is sent.
    for (const MsgUnit_Send& unit : messageSenders) {
        if (unit.motion == motion) LevelCore::Ins().SendUnitMessage(unit, Point);
    }
}

void LevelPointMsgReceiver::Describe(Fields& fields) {
    Object::Describe(fields);
    fields.Optional("messageReceives", messageReceives);
}

void LevelPointMsgReceiver::OnReceiveMessage(const MsgUnit_Send& message, Handle<LevelPoint> sender) {
    const auto unit = std::ranges::find(messageReceives, message.messageId, &MsgUnit_Receive::messageId);
    if (unit == messageReceives.end()) {
        Clog::LogEF("找到 id={0}MsgReceiver，But 没找到 msg!", message.messageId);
        return;
    }
    // A copy: the actions may unload the level that holds this receiver.
    const std::vector<MsgReceiveAction> actions = unit->messageActions;
    Apply(actions, message, std::move(sender));
}

void LevelPointMsgReceiver::Apply(const std::vector<MsgReceiveAction>& actions, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    if (Point) Point->OnReceiveMessage(actions, message, std::move(sender));
}

void CommonMsgReceiver::Apply(const std::vector<MsgReceiveAction>& actions, const MsgUnit_Send& message,
                              Handle<LevelPoint> sender) {
    for (const MsgReceiveAction& action : actions) {
        switch (action.action) {
            case PointAction::LoadScene: SceneCore::Ins().LoadScene(action.actionArgs); break;
            case PointAction::LoadLevel:
                if (const std::optional<int> reviveId = ParseInt(action.actionArgs)) {
                    LevelCore::Ins().LoadLevelAndSceneByRevivePointAndMoveTo(*reviveId, false);
                } else {
                    // Level 0 does not exist: loading it would leave the player nowhere.
                    Clog::LogEF("LoadLevel needs a revive point's id, not \"{0}\"", action.actionArgs);
                }
                break;
            case PointAction::GameProgressAdd:
                if (sender) {
                    LevelCore::Ins().TryAddGameProgress(sender->PointId());
                } else {
                    Clog::LogEF("message {0}: a story step needs the point that ends it", message.messageId);
                }
                break;
            case PointAction::Teach: EventTool::Send(EventKey::TeachEvent, message.sendArgs); break;
            case PointAction::PopupTeach: EventTool::Send(EventKey::PopupTeachEvent, message.sendArgs); break;
            case PointAction::Boss2WuDing:
                if (SceneCore::Ins().IsCurScene(kBossScene)) LevelContainer::ShowBossRoof(true);
                break;
            default:
                // PlayerTimeline has nothing to play; the point actions are no business of the game.
                break;
        }
    }
}

void LevelPointCommonMessager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("messageReceives", msgReceiver->messageReceives);
}

void LevelPointCommonMessager::Init() {
    msgReceiver->Point = {};
    LevelCore::Ins().RegisterReceiver(*msgReceiver);
}

void MessageRegistry::Register(LevelPointMsgReceiver& receiver) {
    for (const MsgUnit_Receive& unit : receiver.messageReceives) {
        receiverDict[unit.messageId].emplace_back(&receiver);
    }
}

void MessageRegistry::UnRegister(LevelPointMsgReceiver& receiver) {
    for (const MsgUnit_Receive& unit : receiver.messageReceives) {
        const auto list = receiverDict.find(unit.messageId);
        if (list == receiverDict.end()) continue;
        const auto found = std::ranges::find(list->second, &receiver);
        if (found != list->second.end()) list->second.erase(found);
        if (list->second.empty()) receiverDict.erase(list);
    }
}

void MessageRegistry::Send(const MsgUnit_Send& message, const Handle<LevelPoint>& sender) {
    const MsgUnit_Send sent = message;  // The unit's owner may go during the delivery.
    if (!receiverDict.contains(sent.messageId)) {
        Clog::LogEF("id={0}的消息没人接！检查配置", sent.messageId);
        return;
    }
    // By index, and looked up afresh each time: receivers may come and go while it is delivered.
    for (size_t i = 0;; ++i) {
        const auto list = receiverDict.find(sent.messageId);
        if (list == receiverDict.end() || i >= list->second.size()) break;
        const Handle<LevelPointMsgReceiver> receiver = list->second[i];
        if (receiver) receiver->OnReceiveMessage(sent, sender);
    }
}

}  // namespace nf
