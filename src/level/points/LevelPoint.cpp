#include "level/points/LevelPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "engine/core/Types.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "level/LevelCore.h"

namespace nf {

void LevelPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("pointId", pointId);
    fields.Optional("initStatus", initStatus);
    fields.Optional("instanceArg", instanceArg);
    fields.Optional("instanceArgType", instanceArgType);
    fields.Optional("needSave", needSave);
    fields.Optional("msgSender", msgSender);
    fields.Optional("msgReceiver", msgReceiver);
    fields.Optional("cullHorizontalDistance", cullHorizontalDistance);
    fields.Optional("cullVerticleDistance", cullVerticleDistance);
}

void LevelPoint::Validate() {}

void LevelPoint::SetStatus(PointStatus status) {
    if (status == curStatus) return;
    curStatus = status;
    if (needSave) LevelCore::Ins().levelSaveCache.WriteCache(pointId, status);
}

Ref<LevelPointArg> LevelPoint::NewArg() const {
    const Json fields = Json::Parse(instanceArg.empty() ? "{}" : instanceArg);
    std::vector<Json::Member> members{{"type", Json::String(instanceArgType)}};
    for (Json::Member& member : fields.Members()) members.push_back(std::move(member));
    return FromJson<Ref<LevelPointArg>>(Json::Map(members));
}

Ref<LevelPointArg> LevelPoint::ReadArg() const {
    try {
        return NewArg();
    } catch (const std::exception& error) {
        Clog::LogEF("point {0}: its argument does not parse: {1}", pointId, error.what());
        const Ref<Object> made = Types::IsRegistered(instanceArgType) ? Types::Create(instanceArgType) : nullptr;
        Ref<LevelPointArg> record = dynamic_cast<LevelPointArg*>(made.Get());
        return record ? record : New<LevelPointArg>();
    }
}

void LevelPoint::InitLoad(PointStatus status) {
    curStatus = status;
    if (!tempArg) tempArg = ReadArg();
}

void LevelPoint::LoadInstance() {
    if (IsLoaded() || curStatus == PointStatus::Destroy) return;
    const std::string path = InstancePath();
    if (path.empty()) return;
    if (!tempArg) tempArg = ReadArg();
    const Handle<SceneObject> object = AssetMgr::LoadObjectSyncWithPool(path);
    object->SetParent(GetObject(), Keep::Local);
    object->GetTransform().SetLocalPosition({});
    object->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    instanceObj = object->GetComponent<PointBase>();
    if (!instanceObj) Fail("{}: the template {} has no point behaviour", Label(), path);
    instanceObj->OnProduced(*this);
    object->SetActive(curStatus != PointStatus::Hide);
    instanceObj->RecoverInstanceStatus(curStatus);
}

void LevelPoint::UnloadInstance(bool) {
    if (!instanceObj) return;
    const Handle<PointBase> instance = instanceObj;
    instanceObj = nullptr;
    instance->OnRecycle();
    AssetMgr::RecycleObject(instance->GetObject());
}

void LevelPoint::OnPointUpdate(float dt) {
    if (instanceObj) instanceObj->OnPointUpdate(dt);
}

void LevelPoint::OnReceiveMessage(std::span<const MsgReceiveAction> actions, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    for (const MsgReceiveAction& action : actions) {
        if (curStatus == PointStatus::Destroy) return;
        ApplyToStatus(action.action);
        if (instanceObj) instanceObj->OnReceiveMessage(action, message, sender);
    }
}

void LevelPoint::SelfMessage(PointAction action, std::string args) {
    const MsgReceiveAction step{.action = action, .actionArgs = std::move(args)};
    OnReceiveMessage(std::span(&step, 1), MsgUnit_Send{}, this);
}

bool LevelPoint::Obeys(PointAction action) const {
    return action == PointAction::Hide || action == PointAction::Show || action == PointAction::Destroy;
}

bool LevelPoint::CanCull() const {
    return true;
}

void LevelPoint::RecoverStatus() {}

void LevelPoint::ApplyToStatus(PointAction action) {
    if (!Obeys(action)) return;
    switch (action) {
        case PointAction::Hide:
            SetStatus(PointStatus::Hide);
            if (instanceObj) instanceObj->GetObject().SetActive(false);
            break;
        case PointAction::Show:
            SetStatus(PointStatus::Show);
            if (instanceObj) instanceObj->GetObject().SetActive(true);
            break;
        case PointAction::Lock: SetStatus(PointStatus::Lock); break;
        case PointAction::Destroy:
            SetStatus(PointStatus::Destroy);
            if (instanceObj) instanceObj->GetObject().SetActive(false);
            break;
        default: break;
    }
}

void LevelPoint::OnEnabled() {
    msgSender.Point = this;
    msgReceiver->Point = this;
    LevelCore::Ins().RegisterReceiver(*msgReceiver);
}

void LevelPoint::OnDisabled() {
    LevelCore::Ins().UnRegisterReceiver(*msgReceiver);
}

}  // namespace nf
