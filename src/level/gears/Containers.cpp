/*
 * Runs the level's containers: chests, a body bag and crates, each of which can hold another level
 * point, named by Int1Arg. Interact() acts on the status: it opens, closes, or hands a locked one
 * to the lock logic, whose success comes back through MatchSuccess(). Opening or breaking reveals
 * the contents through ShowContain(), while the advertisement and floating chests hand the prop
 * straight to the player. When a level reports that its units are loaded, its containers set what
 * is visible again from their saved status.
 */
#include "level/gears/Containers.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "level/props/PropBase.h"

namespace nf {
namespace {

constexpr const char* kOpenSound = "Xiangzikaiqi";
constexpr const char* kBreakSound = "Muxiangposui";
constexpr const char* kAdPopup = "AdBoxPopup";
constexpr float kOpenSeconds = 1;
constexpr Vector3 kAdLidOpen{-90, 0, 0};
/// The reach of a breaking crate's blast, in metres.
constexpr float kBlastRadius = 4;

// False for contents already taken (status Destroy) as well as for those not loaded yet, so a
// caller may go on to use the instance.
bool HoldsPoint(const Handle<LevelPoint>& point) {
    return point && point->CurStatus() != PointStatus::Destroy && point->IsLoaded();
}

}  // namespace

// The base.

void Container_Gear::OnCreated() {
    EventTool::Reg(EventKey::OnLevelUnitParentLoadOver, {this, &Container_Gear::OnLevelUnitParentLoadOver});
}

void Container_Gear::OnDestroyed() {
    EventTool::UnReg(EventKey::OnLevelUnitParentLoadOver, {this, &Container_Gear::OnLevelUnitParentLoadOver});
}

InteractResult Container_Gear::Interact() {
    GearBase::Interact();
    switch (Status()) {
        case PointStatus::On: Off(); break;
        case PointStatus::Off:
            On();
            // As with a key: what it holds comes into view as it opens.
            ShowContain(true);
            break;
        case PointStatus::Lock: return InteractLockLogic();
        default: break;
    }
    return InteractResult::Success;
}

// The load event names a level, and containers of other levels must ignore it. A container without
// an owner matches none.
bool Container_Gear::IsOwnLevel(int levelId) const {
    return owner && owner->LevelId() == levelId;
}

void Container_Gear::OnLevelUnitParentLoadOver(int levelId) {
    if (!IsOwnLevel(levelId)) return;
    // The contents are a separate point that may load after the container, so their visibility is
    // settled only now that the whole level is there.
    ShowContain(Status() == PointStatus::On);
}

Handle<LevelPoint> Container_Gear::ContainedPoint() const {
    // An Int1Arg of 0, or no owner, means that the container is empty.
    const int inside = owner ? Arg().Int1Arg : 0;
    if (inside == 0) return {};
    // The contents belong to the level that holds the container.
    const Handle<TheLevel> level = owner->GetObject().GetComponentInParent<TheLevel>();
    // Asks the container's own level first; LevelCore is the fallback for one that stands under no
    // TheLevel.
    return level ? level->GetPoint(inside) : LevelCore::Ins().GetPoint(inside);
}

Handle<PropBase> Container_Gear::ContainedProp() const {
    const Handle<LevelPoint> point = ContainedPoint();
    return HoldsPoint(point) ? point->Instance<PropBase>() : nullptr;
}

void Container_Gear::ShowContain(bool show) const {
    const Handle<LevelPoint> inside = ContainedPoint();
    // Only contents in status Show are touched, so opening a container again does not bring back a
    // prop that was already taken.
    if (!inside || !inside->IsLoaded() || inside->CurStatus() != PointStatus::Show) return;
    // Holds back only the revealing: a culled container can still hide its contents.
    if (show && Culled()) return;
    PointBase& contents = *inside->Instance();
    contents.SetShutAway(!show);
    contents.GetObject().SetActive(show);
}

// The key containers.

void KeyContainer::Describe(Fields& fields) {
    Container_Gear::Describe(fields);
    fields.Required("animObj", animObj);
}

void KeyContainer::RecoverInstanceStatus(PointStatus status) {
    // Restoring puts the lid at its end position without a swing. A running tween would go on
    // turning it, so it is killed first, and IsAnimating is cleared by hand because the tween's
    // completion can no longer be counted on to do it.
    openTween.Kill();
    IsAnimating = false;
    animObj->SetLocalEuler(status == PointStatus::On ? openEuler : Vector3());
}

// Refuses only when both hold: the kind forbids it and the container is open. A closed or locked
// one can be used whatever AnimatingBanInteract says.
bool KeyContainer::CanInteract() const {
    return !(AnimatingBanInteract && Status() == PointStatus::On);
}

InteractStyle KeyContainer::GetInteractStyle() const {
    return IsLocked() ? InteractStyle::Key : InteractStyle::Handle;
}

void KeyContainer::On() {
    if (IsAnimating) return;
    if (sounds) AudioCore::Ins().Play(kOpenSound, GetTransform().Position());
    // Kinds with opensStatus count as open from the first moment of the swing, while
    // GearBase::On() waits for its end, one second later. A call in between returns at the top, so
    // neither sound nor swing starts twice.
    if (opensStatus) SetStatus(PointStatus::On);
    IsAnimating = true;
    openTween.Kill();
    openTween =
        Tween::LocalRotation(animObj, openEuler, kOpenSeconds).SetEase(Ease::Linear).OnComplete({this, [this] {
                                                                                                     IsAnimating =
                                                                                                         false;
                                                                                                     GearBase::On();
                                                                                                 }});
}

void KeyContainer::MatchSuccess() {
    GearBase::MatchSuccess();
    On();
    // Set here as well, since On() leaves the status alone when opensStatus is false. The contents
    // are then shown at once, while the lid is still turning.
    SetStatus(PointStatus::On);
    LevelCore::Ins().levelSaveCache.AddPropUseCount(ItemId());
    ShowContain(true);
}

int BaoXianXiang_Gear::ItemId() const {
    // The id is written as text: "123" gives 123, and an empty text gives 0. Text that does not
    // start with a number makes std::stoi throw, so the level data must hold digits here.
    return Arg().Str1Arg.empty() ? 0 : std::stoi(Arg().Str1Arg);
}

int QiGuaiXiang_Gear::ItemId() const {
    return Arg().Str1Arg.empty() ? 0 : std::stoi(Arg().Str1Arg);
}

// The body bag.

void ShiTi_Gear::Describe(Fields& fields) {
    Container_Gear::Describe(fields);
    fields.Required("shiTiClose", shiTiClose);
    fields.Required("shiTiOpen", shiTiOpen);
}

// Exactly one of the two models is active: the open one for On, the closed one for each other
// status, Lock included.
void ShiTi_Gear::RecoverInstanceStatus(PointStatus status) {
    shiTiOpen->SetActive(status == PointStatus::On);
    shiTiClose->SetActive(status != PointStatus::On);
}

int ShiTi_Gear::InteractTips() const {
    return Arg().Str1Arg.empty() ? 0 : std::stoi(Arg().Str1Arg);
}

void ShiTi_Gear::On() {
    GearBase::On();
    shiTiOpen->SetActive(true);
    shiTiClose->SetActive(false);
    // Unlike KeyContainer::On(), this shows the contents itself, which is why MatchSuccess() below
    // has no call for it.
    ShowContain(true);
}

void ShiTi_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    On();
    SetStatus(PointStatus::On);
    LevelCore::Ins().levelSaveCache.AddPropUseCount(ItemId());
}

// The advertisement chest.

void GuangGaoBaoXiangArg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("rewards", rewards);
    fields.Optional("multi", multi);
}

void GuangGaoBaoXiang_Gear::Describe(Fields& fields) {
    Container_Gear::Describe(fields);
    fields.Required("animObj", animObj);
}

void GuangGaoBaoXiang_Gear::RecoverInstanceStatus(PointStatus status) {
    openTween.Kill();
    IsAnimating = false;
    animObj->SetLocalEuler(status == PointStatus::On ? kAdLidOpen : Vector3());
}

bool GuangGaoBaoXiang_Gear::CanInteract() const {
    return !(AnimatingBanInteract && Status() == PointStatus::On);
}

InteractResult GuangGaoBaoXiang_Gear::Interact() {
    const InteractResult result = Container_Gear::Interact();
    // With nothing left inside there is nothing to offer, so no popup appears. Otherwise its two
    // answers both end in Take() and differ only in isOdds.
    if (!ContainedProp()) return InteractResult::Success;
    UICore::Ins().PopupMulti(kAdPopup, {this, [this] { Take(true); }}, {this, [this] { Take(false); }},
                             {Handle<GuangGaoBaoXiang_Gear>(this)});
    return result;
}

void GuangGaoBaoXiang_Gear::Take(bool isOdds) {
    // Fetched before the Destroy message, because the lookup goes through the owner that the
    // message changes.
    const Handle<PropBase> prop = ContainedProp();
    if (owner) owner->SelfMessage(PointAction::Destroy);
    if (prop) prop->SilenceInteract(isOdds);
    On();
}

void GuangGaoBaoXiang_Gear::On() {
    // Interact() may have started the lid already; the call from Take() then ends here and the
    // first swing carries on.
    if (IsAnimating) return;
    IsAnimating = true;
    openTween.Kill();
    AudioCore::Ins().Play(kOpenSound, GetTransform().Position());
    openTween =
        Tween::LocalRotation(animObj, kAdLidOpen, kOpenSeconds).SetEase(Ease::Linear).OnComplete({this, [this] {
                                                                                                      IsAnimating =
                                                                                                          false;
                                                                                                      GearBase::On();
                                                                                                  }});
}

// The floating chest.

void PiaoFuBaoXiang_Gear::Describe(Fields& fields) {
    Container_Gear::Describe(fields);
    fields.Optional("hide1", hide1);
    fields.Optional("hide2", hide2);
}

// Leaves the contents themselves alone. It is hide1 and hide2 that are switched: visible while the
// prop is still there, gone once it has been taken.
void PiaoFuBaoXiang_Gear::OnLevelUnitParentLoadOver(int levelId) {
    if (!IsOwnLevel(levelId)) return;
    const bool holds = HoldsPoint(ContainedPoint());
    if (hide1) hide1->SetActive(holds);
    if (hide2) hide2->SetActive(holds);
}

// Touching the chest is enough to take what it holds; no key press is needed.
void PiaoFuBaoXiang_Gear::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Layer() == LayerTools::PlayerLayer) Interact();
}

InteractResult PiaoFuBaoXiang_Gear::Interact() {
    // A second touch finds no prop and does nothing. The handle is taken before the Destroy
    // message and used after it.
    if (const Handle<PropBase> prop = ContainedProp()) {
        if (owner) owner->SelfMessage(PointAction::Destroy);
        prop->SilenceInteract(false);
    }
    return InteractResult::Success;
}

// The breakables.

void CanBreak_Gear::Describe(Fields& fields) {
    Container_Gear::Describe(fields);
    fields.Optional("destroyTime", destroyTime);
    fields.Optional("pieces", pieces);
    fields.Optional("addedForce", addedForce);
}

void CanBreak_Gear::OnProduced(LevelPoint& point) {
    Container_Gear::OnProduced(point);
    // A pooled crate may come back before its last close task has run.
    Scheduler::Stop(closeHandle);
    // Undoes what OnHurt() did, so that a crate that broke in an earlier use can be hit again.
    breaking = false;
    if (const Handle<Collider> collider = GetObject().GetComponent<Collider>()) collider->SetEnabled(true);
}

void CanBreak_Gear::OnLevelUnitParentLoadOver(int levelId) {
    if (!IsOwnLevel(levelId)) return;
    // A crate opens by breaking, so Destroy stands here where other containers have On.
    ShowContain(Status() == PointStatus::Destroy);
}

void CanBreak_Gear::OnHurt(ToEnemyDamage) {
    // Further hits while the pieces are flying must not push them again, repeat the sound or start
    // a second Close().
    if (breaking) return;
    breaking = true;
    if (const Handle<Collider> collider = GetObject().GetComponent<Collider>()) collider->SetEnabled(false);
    for (const Handle<RigidBody>& piece : pieces) {
        // Must come before the blast, as a kinematic body does not move under forces. The blast
        // starts from the crate's own position and reaches 4 metres.
        piece->SetKinematic(false);
        piece->SetUseGravity(true);
        piece->AddExplosionForce(addedForce, GetTransform().Position(), kBlastRadius);
    }
    Boom();
    SetStatus(PointStatus::Destroy);
    ShowContain(true);
    closeHandle = Scheduler::Start(Close());
}

// Leaves the pieces lying for destroyTime seconds, then turns off each piece and the crate. The
// pieces' own switches are therefore off too, and reuse has to turn each one back on.
Task CanBreak_Gear::Close() {
    co_await Seconds(destroyTime);
    for (const Handle<RigidBody>& piece : pieces) piece->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

void CanBreak_Gear::OnDestroyed() {
    // The task uses the crate's members, so it is stopped before they go. The base's part must
    // still run, as it unregisters the load event.
    Scheduler::Stop(closeHandle);
    Container_Gear::OnDestroyed();
}

void PoSuiMuXiang_Gear::Describe(Fields& fields) {
    CanBreak_Gear::Describe(fields);
    fields.Optional("xingxing", xingxing);
}

void PoSuiMuXiang_Gear::OnProduced(LevelPoint& point) {
    CanBreak_Gear::OnProduced(point);
    if (xingxing) xingxing->SetActive(true);
    for (const Handle<RigidBody>& piece : pieces) {
        // Puts each piece back as it was before OnHurt() and Close(): held still, without gravity,
        // at its parent's origin and visible. A piece must therefore be modelled to sit right at
        // that origin, for no other resting place is remembered.
        piece->SetKinematic(true);
        piece->SetUseGravity(false);
        piece->GetTransform().SetLocalPosition({});
        piece->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
        piece->GetObject().SetActive(true);
    }
}

// Called by OnHurt() once the pieces have been pushed. OnProduced() shows xingxing again when the
// crate is reused.
void PoSuiMuXiang_Gear::Boom() {
    if (xingxing) xingxing->SetActive(false);
    AudioCore::Ins().Play(kBreakSound, GetTransform().Position());
}

}  // namespace nf
