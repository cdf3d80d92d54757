#include "level/gears/SimpleGears.h"

#include "config/ItemRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "level/MultiTrigger.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr const char* kDetailWindow = "ItemDetailUI";
constexpr const char* kModeWindow = "SelectModeUI";
constexpr const char* kWorkbenchWindow = "WorkbenchUI";

bool IsPlayer(const Collider& other) {
    return other.GetObject().Layer() == LayerTools::PlayerLayer;
}

}  // namespace

// The sound source.

void Audio_Gear::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                                  Handle<LevelPoint> sender) {
    GearBase::OnReceiveMessage(action, message, sender);
    if (action.action == PointAction::Hide) StopSound();
    if (action.action != PointAction::Show) return;
    const LevelPointArg& arg = Arg();
    StopSound();
    proxy = AudioCore::Ins().Play(arg.Str1Arg, GetTransform().Position(),
                                  arg.Bool1Arg ? AudioFlag::Loop : AudioFlag::ManualRecycle);
    if (!proxy) return;
    if (arg.Float1Arg > 0) proxy->Source().minDistance = arg.Float1Arg;
    if (arg.Float2Arg > 0) proxy->Source().maxDistance = arg.Float2Arg;
}

void Audio_Gear::OnRecycle() {
    GearBase::OnRecycle();
    StopSound();
}

bool Audio_Gear::IsPlaying() const {
    return proxy && proxy->Status() == AudioSourceStatus::Playing;
}

void Audio_Gear::StopSound() {
    if (proxy) proxy->Stop(true);
    proxy = nullptr;
}

// The text and item objects.

InteractStyle OnlyShowText_Gear::GetInteractStyle() const {
    return Arg().Bool1Arg ? InteractStyle::NPC : InteractStyle::Handle;
}

void OnlyShow3d_Gear::RecoverInstanceStatus(PointStatus) {
    config = &CfgCore::GetItem(Arg().Int1Arg);
}

const ItemConfig& OnlyShow3d_Gear::ShownItem() const {
    return config ? *config : CfgCore::GetItem(Arg().Int1Arg);
}

InteractResult OnlyShow3d_Gear::Interact() {
    UICore::Ins().Open(kDetailWindow, {Handle<OnlyShow3d_Gear>(this)});
    return InteractResult::Success;
}

// The computers and the workbench.

InteractResult BedRoomComputer_Gear::Interact() {
    GearBase::Interact();
    UICore::Ins().Open(kModeWindow);
    return InteractResult::Success;
}

void YuanZhangShiWuQiang_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Optional("models", models);
}

void YuanZhangShiWuQiang_Gear::RecoverInstanceStatus(PointStatus status) {
    GearBase::RecoverInstanceStatus(status);
    const int weapon = Arg().Int1Arg;
    if (models) {
        const std::string shown = std::to_string(std::max(weapon, 0));
        bool any = false;
        for (const Handle<SceneObject>& model : models->Children()) {
            const bool isIt = model->Name() == shown;
            model->SetActive(isIt);
            any = any || isIt;
        }
        if (!any) models->Find("0")->SetActive(true);
    }
    // One that is the player's already, from an earlier run through the story, is not left lying about.
    if (weapon > 0 && owner && WeaponCore::Ins().GetWeaponData(weapon)->Level() > 0) {
        owner->SelfMessage(PointAction::Destroy);
    }
}

InteractResult YuanZhangShiWuQiang_Gear::Interact() {
    const InteractResult result = GearBase::Interact();
    const int weapon = Arg().Int1Arg;
    if (weapon <= 0 || !owner) return result;
    // The point, not the pooled gear, which may serve another by the time the server answers. Gone at once, so that
    // a second tap asks nothing more; saved once the weapon is the player's.
    const Handle<LevelPoint> point = owner;
    point->SelfMessage(PointAction::Destroy);
    WeaponCore::Ins().GetWeapon(weapon, true, Action<>::Unowned([point] {
                                    if (point) LevelCore::Ins().levelSaveCache.SendSaveToServer({});
                                }));
    return result;
}

InteractResult GongZuoTai_Gear::Interact() {
    GearBase::Interact();
    UICore::Ins().Open(kWorkbenchWindow);
    return InteractResult::Success;
}

// The area trigger.

void Trigger_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("pos", pos);
    fields.Optional("scale", scale);
    fields.Optional("rot", rot);
    fields.Optional("boxCenter", boxCenter);
    fields.Optional("boxSize", boxSize);
}

void Trigger_Arg::Recover_ToIns(LevelPoint& point) {
    if (const Handle<Trigger_Gear> gear = point.Instance<Trigger_Gear>()) gear->Build(*this);
}

void Trigger_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("trigger", trigger);
}

void Trigger_Gear::Build(const Trigger_Arg& arg) {
    for (const Handle<SceneObject>& child : trigger->GetObject().Children()) child->DestroyNow();
    const size_t count =
        std::min({arg.pos.size(), arg.scale.size(), arg.rot.size(), arg.boxCenter.size(), arg.boxSize.size()});
    for (size_t i = 0; i < count; ++i) {
        const Handle<SceneObject> box = SceneObject::Create(std::to_string(i), trigger->GetObject());
        box->SetLayer(LayerTools::LevelAreaTriggerLayer);
        box->GetTransform().SetPosition(arg.pos[i]);
        box->GetTransform().SetEuler(arg.rot[i]);
        box->GetTransform().SetLocalScale(arg.scale[i]);
        const Handle<BoxCollider> collider = box->AddComponent<BoxCollider>();
        collider->SetTrigger(true);
        collider->SetCenter(arg.boxCenter[i]);
        collider->SetSize(arg.boxSize[i]);
        box->AddComponent<MultiTriggerChild>();
    }
}

void Trigger_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    trigger->OnTriggerEnterAction.Add({this, &Trigger_Gear::OnEnterArea});
    trigger->OnTriggerExitAction.Add({this, &Trigger_Gear::OnExitArea});
}

void Trigger_Gear::OnRecycle() {
    GearBase::OnRecycle();
    trigger->OnTriggerEnterAction.Remove({this, &Trigger_Gear::OnEnterArea});
    trigger->OnTriggerExitAction.Remove({this, &Trigger_Gear::OnExitArea});
    for (const Handle<SceneObject>& child : trigger->GetObject().Children()) child->DestroyNow();
}

void Trigger_Gear::OnEnterArea() {
    // A revive shows the level's touches again while the player still lies where he fell, and the scene's reload
    // builds them round him there: a dead player sets nothing off, or a boss that the death put to sleep would wake
    // for him before he has even come to.
    if (PlayerCore::Ins().IsPlayerDead()) return;
    Send(PointMotion::ContactTrigger);
}

void Trigger_Gear::OnExitArea() {
    // Switched off as the game closes: there is no one left to tell.
    if (!Core::Find()) return;
    Send(PointMotion::LeaveTrigger);
}

// The revive points.

void RevivePoint_Gear::OnTriggerEnter(Collider& other) {
    // A lantern is lit by someone on foot: one passed at sea would bring a player who quits there back in the water.
    if (!IsPlayer(other) || !owner || PlayerCore::Ins().IsInBoat()) return;
    LevelCore& level = LevelCore::Ins();
    const int pointId = owner->PointId();
    if (level.CurRevivePointUnitId == pointId || changing) return;
    Send(PointMotion::ContactTrigger);
    if (!owner->NeedSave()) {
        level.CurRevivePointUnitId = pointId;
        return;
    }
    UILocker::LockUI(this);
    changing = true;
    level.ChangeRevivePoint(pointId, {this, [this, pointId](bool agreed) {
                                          // A refusal leaves the revive point as it was, and must not keep the lock.
                                          changing = false;
                                          UILocker::UnlockUI(this);
                                          if (!agreed) return;
                                          PlayerCore::Ins().SyncDeadAndTimer();
                                          LevelCore::Ins().CurRevivePointUnitId = pointId;
                                          UICore::Ins().FlyRespawnTip();
                                      }});
}

void RevivePointOnce_Gear::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || !owner || changing) return;
    Send(PointMotion::ContactTrigger);
    const int pointId = owner->PointId();
    if (LevelCore::Ins().CurRevivePointUnitId == pointId) return DestroyAndSave(false);
    UILocker::LockUI(this);
    changing = true;
    LevelCore::Ins().ChangeRevivePoint(pointId, {this, [this](bool agreed) {
                                                     changing = false;
                                                     if (agreed) return DestroyAndSave(true);
                                                     UILocker::UnlockUI(this);
                                                 }});
}

void RevivePointOnce_Gear::DestroyAndSave(bool unlock) {
    owner->SelfMessage(PointAction::Destroy);
    // Read now: the point is gone once the answer comes.
    const bool ending = Arg().Bool1Arg;
    LevelCore::Ins().levelSaveCache.SendSaveToServer({this, [this, unlock, ending] {
                                                          if (ending) LevelCore::Ins().ShowFinal();
                                                          if (unlock) UILocker::UnlockUI(this);
                                                      }});
}

}  // namespace nf
