#include "level/points/LevelPoint.h"
#include "engine/scene/Transform.h"

#include "engine/core/Fields.h"
#include "engine/core/Types.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "framework/ResSandbox.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

/// What a point's own actions carry when no message brought them.
const MsgUnit_Send kNoMessage;

}  // namespace

void LevelPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("pointId", pointId);
    fields.Optional("initStatus", initStatus);
    fields.Optional("arg", instanceArg);
    fields.Optional("argType", instanceArgType);
    fields.Optional("needSave", needSave);
    fields.Optional("messageSenders", msgSender.messageSenders);
    fields.Optional("messageReceives", msgReceiver->messageReceives);
    fields.Optional("cullHorizontalDistance", cullHorizontalDistance);
    fields.Optional("cullVerticleDistance", cullVerticleDistance);
    // Until the level's first load gives it the saved one.
    curStatus = initStatus;
}

void LevelPoint::Validate() {
    if (pointId <= 0) Fail("pointId: {} is no point's id", pointId);
    const Ref<Object> made = Types::IsRegistered(instanceArgType) ? Types::Create(instanceArgType) : nullptr;
    if (!dynamic_cast<LevelPointArg*>(made.Get())) Fail("argType: {} is no argument record", instanceArgType);
    Within([] { return std::string("arg"); },
           [&] {
               Fields fields;
               made->Describe(fields);
               FieldContext context;
               fields.Read(instanceArg, context);
           });
    if (initStatus == PointStatus::Destroy) Fail("initStatus: a point that starts destroyed is never there");
}

int LevelPoint::AreaId() const {
    const Handle<LevelArea> area = GetObject().GetComponentInParent<LevelArea>();
    return area ? area->AreaId() : 0;
}

void LevelPoint::SetStatus(PointStatus status) {
    if (status == curStatus) return;
    curStatus = status;
    if (needSave) LevelCore::Ins().CachePointStatus(pointId, status);
}

Ref<LevelPointArg> LevelPoint::NewArg() const {
    const Ref<Object> made = Types::IsRegistered(instanceArgType) ? Types::Create(instanceArgType) : nullptr;
    if (auto* record = dynamic_cast<LevelPointArg*>(made.Get())) return Ref<LevelPointArg>(record);
    Clog::LogEF("{0}: {1} is no argument record", pointId, instanceArgType);
    return New<LevelPointArg>();
}

Ref<LevelPointArg> LevelPoint::ReadArg() const {
    Ref<LevelPointArg> record = NewArg();
    try {
        Fields fields;
        record->Describe(fields);
        FieldContext context;
        fields.Read(instanceArg, context);
    } catch (const std::exception&) {
        // A record of the named class with its defaults, so that the behaviour still finds what it expects.
        Clog::LogEF("{0}反序列化失败，检查instanceParam", pointId);
        record = NewArg();
    }
    return record;
}

void LevelPoint::InitLoad(PointStatus status) {
    lastUnloadPos = GetTransform().Position();
    curStatus = status;
    tempArg = ReadArg();
}

void LevelPoint::LoadInstance() {
    if (curStatus == PointStatus::Destroy || instanceObj) return;
    const std::string path = InstancePath();
    if (path.empty()) return;
    const Handle<ResSandbox> sandbox = ResSandbox::Current();
    const Handle<SceneObject> made =
        sandbox ? sandbox->LoadObjectSyncWithPool(path) : AssetMgr::LoadObjectSyncWithPool(path);
    const Handle<PointBase> behaviour = AssetMgr::ComponentOf<PointBase>(made, path);
    made->SetParent(GetObject(), Keep::Local);
    Transform& placement = made->GetTransform();
    placement.SetLocalPosition({});
    placement.SetLocalRotation({});
    placement.SetLocalScale(Vector3(1));
    instanceObj = behaviour;
    behaviour->OnProduced(*this);
    RecoverStatus();
}

void LevelPoint::RecoverStatus() {
    if (curStatus == PointStatus::Show) instanceObj->GetObject().SetActive(true);
    if (curStatus == PointStatus::Hide) instanceObj->GetObject().SetActive(false);
    instanceObj->RecoverInstanceStatus(curStatus);
}

void LevelPoint::UnloadInstance(bool) {
    if (!instanceObj) {
        Clog::LogEF("尝试卸载{0}，但是他已经是空了！", pointId);
        return;
    }
    const Handle<PointBase> behaviour = std::exchange(instanceObj, {});
    behaviour->OnRecycle();
    ResSandbox::RecycleObject(behaviour->GetObject());
}

bool LevelPoint::MayCull() const {
    return instanceObj && curStatus != PointStatus::Hide && curStatus != PointStatus::Destroy;
}

bool LevelPoint::CanCull() const {
    const Vector3 here = instanceObj->GetTransform().Position();
    const Vector3 player = PlayerCore::Ins().GetPlayerPos();
    if (glm::distance(here, player) >= cullHorizontalDistance) return true;
    return std::abs(here.y - player.y) >= cullVerticleDistance;
}

void LevelPoint::OnPointUpdate(float dt) {
    if (!instanceObj) return;
    instanceObj->OnPointUpdate(dt);
    if (instanceObj && MayCull()) instanceObj->SetCulled(CanCull());
}

bool LevelPoint::Obeys(PointAction action) const {
    return action == PointAction::Hide || action == PointAction::Show || action == PointAction::Destroy;
}

void LevelPoint::ApplyToStatus(PointAction action) {
    const auto show = [this](bool shown) {
        if (instanceObj) instanceObj->GetObject().SetActive(shown);
    };
    switch (action) {
        case PointAction::Hide:
            show(false);
            SetStatus(PointStatus::Hide);
            break;
        case PointAction::Show:
            show(true);
            SetStatus(PointStatus::Show);
            break;
        case PointAction::Destroy:
            show(false);
            SetStatus(PointStatus::Destroy);
            break;
        case PointAction::Lock:
            show(true);
            SetStatus(PointStatus::Lock);
            break;
        default: break;
    }
}

void LevelPoint::OnReceiveMessage(std::span<const MsgReceiveAction> actions, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    if (curStatus == PointStatus::Destroy) return;
    for (const MsgReceiveAction& action : actions) {
        if (Obeys(action.action)) ApplyToStatus(action.action);
        // Also after a Destroy, so that the behaviour can react to it.
        if (instanceObj) instanceObj->OnReceiveMessage(action, message, sender);
    }
}

void LevelPoint::SelfMessage(PointAction action, std::string args) {
    const MsgReceiveAction single{.action = action, .actionArgs = std::move(args)};
    OnReceiveMessage(std::span(&single, 1), kNoMessage, {});
}

void LevelPoint::OnEnabled() {
    msgSender.Point = *this;
    msgReceiver->Point = *this;
    registeredWith = LevelCore::Ins();
    registeredWith->RegisterReceiver(*msgReceiver);
}

void LevelPoint::OnDisabled() {
    if (registeredWith) registeredWith->UnRegisterReceiver(*msgReceiver);
    registeredWith = {};
}

}  // namespace nf
