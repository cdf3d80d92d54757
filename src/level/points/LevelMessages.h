// Points do not know one another. One sends a numbered message, and all that receive the number act on it at once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "level/points/PointEnums.h"

namespace nf {

class LevelPoint;

struct MsgUnit_Send {
    void Describe(Fields& fields);

    int messageId = 0;
    PointMotion motion = PointMotion::Interact;
    std::string sendArgs;
};

struct MsgReceiveAction {
    void Describe(Fields& fields);

    PointAction action = PointAction::Show;
    std::string actionArgs;
};

struct MsgUnit_Receive {
    void Describe(Fields& fields);

    int messageId = 0;
    std::vector<MsgReceiveAction> messageActions;
};

struct LevelPointMsgSender {
    void Describe(Fields& fields);

    /// Sends every unit of that motion, in order.
    void TrySend(PointMotion motion) const;

    Handle<LevelPoint> Point;
    std::vector<MsgUnit_Send> messageSenders;
};

class LevelPointMsgReceiver : public Object {
public:
    void Describe(Fields& fields) override;

    /// `sender` is empty for a message that code sent.
    void OnReceiveMessage(const MsgUnit_Send& message, Handle<LevelPoint> sender);

    Handle<LevelPoint> Point;
    std::vector<MsgUnit_Receive> messageReceives;

private:
    virtual void Apply(const std::vector<MsgReceiveAction>& actions, const MsgUnit_Send& message,
                       Handle<LevelPoint> sender);
};

/// Carries out the actions that concern the game: scenes, story steps and tutorials.
class CommonMsgReceiver : public LevelPointMsgReceiver {
private:
    void Apply(const std::vector<MsgReceiveAction>& actions, const MsgUnit_Send& message,
               Handle<LevelPoint> sender) override;
};

/// The one endpoint that belongs to no level. It is there from start-up on.
class LevelPointCommonMessager : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();

private:
    Ref<CommonMsgReceiver> msgReceiver = New<CommonMsgReceiver>();
};

/// Who receives which message, in the order of registration.
class MessageRegistry {
public:
    void Register(LevelPointMsgReceiver& receiver);
    void UnRegister(LevelPointMsgReceiver& receiver);
    /// Logs an error if nobody receives it.
    void Send(const MsgUnit_Send& message, const Handle<LevelPoint>& sender);

private:
    std::map<int, std::vector<Handle<LevelPointMsgReceiver>>> receiverDict;
};

}  // namespace nf
