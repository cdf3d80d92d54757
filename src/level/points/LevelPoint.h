// A placed unit of a level. It keeps the status that is saved, sends and receives messages, and owns a behaviour for as
// long as its area is loaded. LevelPointKinds.h has the four kinds.
#pragma once

#include <span>

#include "engine/core/Json.h"

#include "level/LevelIds.h"
#include "level/points/PointBase.h"

namespace nf {

class LevelCore;

class LevelPoint : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    int PointId() const { return pointId; }
    int LevelId() const { return LevelOfPoint(pointId); }
    int AreaId() const;
    bool NeedSave() const { return needSave; }

    PointStatus InitStatus() const { return initStatus; }
    PointStatus CurStatus() const { return curStatus; }
    /// A change goes to the save cache, if the point is saved.
    void SetStatus(PointStatus status);

    /// Shared with the behaviour, which may change it. There from the level's first load on.
    const Ref<LevelPointArg>& TempArg() const { return tempArg; }
    /// A fresh record. If the text does not parse, that is logged and the record has its defaults.
    Ref<LevelPointArg> ReadArg() const;

    /// At the level's first load, with the saved or the initial status.
    void InitLoad(PointStatus status);
    virtual void LoadInstance();
    /// Once every behaviour of the area exists.
    virtual void AfterLoadInstance() {}
    virtual void UnloadInstance(bool force);
    bool IsLoaded() const { return static_cast<bool>(instanceObj); }
    /// The behaviour. Empty unless it is loaded and is a T.
    template <class T = PointBase>
    Handle<T> Instance() const {
        return instanceObj.As<T>();
    }
    /// The behaviour's template. Empty if the point has none.
    virtual std::string InstancePath() const = 0;

    /// Whether the objective's marker may point at it.
    virtual bool CanTip() const { return curStatus == initStatus; }
    /// From its level, while game time runs.
    void OnPointUpdate(float dt);

    const LevelPointMsgSender& MsgSender() const { return msgSender; }
    const std::vector<MsgUnit_Receive>& MessageReceives() const { return msgReceiver->messageReceives; }
    void OnReceiveMessage(std::span<const MsgReceiveAction> actions, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender);
    void SelfMessage(PointAction action, std::string args = {});

protected:
    /// Whether the action is one by which this kind changes its status.
    virtual bool Obeys(PointAction action) const;
    virtual bool CanCull() const;
    virtual void RecoverStatus();
    /// Whether culling may switch its behaviour off: not while it is hidden or destroyed.
    bool MayCull() const;

    /// Where the point stood at the level's first load.
    Vector3 lastUnloadPos;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Ref<LevelPointArg> NewArg() const;
    void ApplyToStatus(PointAction action);

    int pointId = 0;
    PointStatus initStatus = PointStatus::Show;
    PointStatus curStatus = PointStatus::Show;
    /// The record's fields, and its class.
    Json instanceArg = Json::Map({});
    std::string instanceArgType = "LevelPointArg";
    bool needSave = true;
    LevelPointMsgSender msgSender;
    Ref<LevelPointMsgReceiver> msgReceiver = New<LevelPointMsgReceiver>();
    float cullHorizontalDistance = 40;
    float cullVerticleDistance = 4;

    Ref<LevelPointArg> tempArg;
    Handle<PointBase> instanceObj;
    Handle<LevelCore> registeredWith;
};

}  // namespace nf
