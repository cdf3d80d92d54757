/*
 * Runs two ways of leaving a place. The computer looks lit and takes taps only once a difficulty
 * has been unlocked, and goes to the bedroom from the popup's callback. The doll is driven by the
 * message On: it drops its body, starts a looped cry and waits in one task, which then starts the
 * ride in a second. The two task handles together tell whether it is busy, and the ride's callback
 * puts the doll back.
 */
#include "level/gears/HomeGears.h"

#include "engine/core/Fields.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Lang.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UIPopupView.h"
#include "level/LevelCore.h"
#include "level/Transport.h"

namespace nf {
namespace {

constexpr const char* kCrySound = "Yingerkusheng";
constexpr const char* kFallSound = "Wanoudiaoluo";

bool HasFinishedTheStory() {
    return LevelCore::Ins().CurUnlockedDifficult > 0;
}

}  // namespace

// The computer that ends the run.

void BackBedroomComputer_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("mark", mark);
    fields.Required("blackComputer", blackComputer);
    fields.Required("lightComputer", lightComputer);
}

void BackBedroomComputer_Gear::RecoverInstanceStatus(PointStatus status) {
    GearBase::RecoverInstanceStatus(status);
    const bool usable = HasFinishedTheStory();
    mark->SetActive(usable);
    lightComputer->SetActive(usable);
    blackComputer->SetActive(!usable);
}

bool BackBedroomComputer_Gear::CanInteract() const {
    return HasFinishedTheStory();
}

InteractResult BackBedroomComputer_Gear::Interact() {
    GearBase::Interact();
    // Success comes back without waiting for the answer; the run is left only from the popup's
    // callback.
    UICore::Ins().PopupOnlyDetail(
        UIPopup::CommonText, Action<>::Unowned([] { LevelCore::Ins().BackToBedroom(BackMethod::Left); }), [] {}, {}, {},
        UIArgs(Lang::Get(kLeaveQuestion)));
    return InteractResult::Success;
}

// The doll.

void PlayerWoShiModel_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("body", body);
}

void PlayerWoShiModel_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    ResetBody();
}

// Stopping the wait means that a doll recycled within its 30 seconds starts no ride. The cry is a
// loop, so it has to be stopped here too.
void PlayerWoShiModel_Gear::OnRecycle() {
    Scheduler::Stop(handle);
    StopCrying();
    GearBase::OnRecycle();
}

void PlayerWoShiModel_Gear::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                                             Handle<LevelPoint> sender) {
    GearBase::OnReceiveMessage(action, message, sender);
    // The base has had the message by now, whatever its action; only the fall and the cry are held
    // back on a repeat.
    if (action.action != PointAction::On || IsCrying()) return;
    body->SetKinematic(false);
    body->SetUseGravity(true);
    StopCrying();
    // The cry has no position, while the fall is heard from where the doll is.
    proxy = AudioCore::Ins().PlayUI(kCrySound, AudioFlag::Loop);
    AudioCore::Ins().Play(kFallSound, GetTransform().Position());
    handle = Scheduler::Start(Cry());
}

Task PlayerWoShiModel_Gear::Cry() {
    co_await Seconds(kCrySeconds);
    // Read after the wait, so a revive point reached during those 30 seconds is the one that
    // counts. handle2 is set before this task ends, which leaves no gap in IsCrying().
    const int back = LevelCore::Ins().LastRevivePointUnitId;
    handle2 = Transport::Start(this, back, Transport::ThroughBlack(back, {this, [this] {
                                                                              StopCrying();
                                                                              ResetBody();
                                                                          }}));
}

void PlayerWoShiModel_Gear::ResetBody() {
    // Kinematic first, so that physics no longer moves the body when its local pose is cleared.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->GetTransform().SetLocalPosition({});
    body->GetTransform().SetLocalRotation({});
}

void PlayerWoShiModel_Gear::StopCrying() {
    // Clearing the player makes a second call harmless, as when the doll is recycled after its
    // ride.
    if (proxy) proxy->Stop(true);
    proxy = nullptr;
}

}  // namespace nf
