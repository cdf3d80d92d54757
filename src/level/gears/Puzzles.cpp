/*
 * Holds seven separate gears that share a few helpers and one pattern. A tap goes to Interact(),
 * which either refuses with a tip, acts at once or asks for a key through InteractLockLogic(). The
 * key, or a solved puzzle, comes back through MatchSuccess(), which moves the point's status on.
 * RecoverInstanceStatus() then rebuilds the look from that status when a pooled gear is set up
 * again. The key slot and the button work as a pair: the button reads the slot's saved status
 * before it plays its cutscene.
 */
#include "level/gears/Puzzles.h"

#include <cmath>

#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPointKinds.h"
#include "protocol/Messages.h"
#include "services/TalentCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr const char* kBallSound = "Lanqiu";

int ActiveTalents(E_TalentType type) {
    return TalentCore::Ins().GetActiveTalentCntByType(type);
}

// Called by the three locks that take an item. The terminal does not call it, as its key only
// stands for the puzzle.
void CountKeyUse(int itemId) {
    LevelCore::Ins().levelSaveCache.AddPropUseCount(itemId);
}

void ShowSpecial(int index, bool shown) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (container && container->HasSpecialObject(index)) LevelContainer::SpecialObject(index).SetActive(shown);
}

}  // namespace

// The terminal.

int HeiKe_Gear::InteractTips() const {
    // The text's number is kept in a float, so it is rounded, not cut: 101.9999 gives 102, where a
    // plain cast would give 101.
    return static_cast<int>(std::nearbyint(Arg().Float1Arg));
}

InteractResult HeiKe_Gear::Interact() {
    // With Int2Arg 3, two active skill talents only bring the tip and three open the puzzle. A
    // refused tap sends no motion or event.
    if (ActiveTalents(E_TalentType::Skill) < Arg().Int2Arg) return InteractResult::InteractTips;
    UICore::Ins().Open(kPuzzleWindow, {Handle<HeiKe_Gear>(this)});
    GearBase::Interact();
    return InteractResult::Success;
}

void HeiKe_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    Unlock();
    On();
    // Unlock() and On() only send motions here, so this is what ends the lock and, through
    // CanInteract(), stops the terminal from being offered.
    SetStatus(PointStatus::On);
}

// The boarded planks.

void ManLiMuTiao_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("rigidbodies", rigidbodies);
    fields.Optional("decos", decos);
}

// Notes how the planks stand before they can have fallen. The lists run parallel to rigidbodies,
// and OnProduced() indexes them by the same number, so this has to run first.
void ManLiMuTiao_Gear::OnCreated() {
    posList.clear();
    rotList.clear();
    for (const Handle<RigidBody>& plank : rigidbodies) {
        posList.push_back(plank->GetTransform().LocalPosition());
        rotList.push_back(plank->GetTransform().LocalEuler());
    }
    collider = GetComponent<BoxCollider>();
}

void ManLiMuTiao_Gear::OnDestroyed() {
    Scheduler::Stop(handle);
}

void ManLiMuTiao_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    // A Close() left over from the gear's last use would hide the fresh planks up to five seconds
    // into this one.
    Scheduler::Stop(handle);
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        RigidBody& plank = *rigidbodies[i];
        // Physics lets go of the plank before its pose is put back, or it could go on falling from
        // there.
        plank.SetKinematic(true);
        plank.SetUseGravity(false);
        plank.GetTransform().SetLocalPosition(posList[i]);
        plank.GetTransform().SetLocalEuler(rotList[i]);
        plank.GetObject().SetActive(true);
    }
    if (collider) collider->SetEnabled(true);
    for (const Handle<SceneObject>& deco : decos) deco->SetActive(true);
}

InteractResult ManLiMuTiao_Gear::Interact() {
    // The attempt is heard, whether or not the player is strong enough.
    GearBase::Interact();
    // With Int1Arg 2, one active strength talent stops here and two go on to tear the planks down.
    if (ActiveTalents(E_TalentType::Strength) < Arg().Int1Arg) return InteractResult::InteractTips;

    Unlock();
    // The way is free at once, while the planks are still falling.
    if (collider) collider->SetEnabled(false);
    SetStatus(PointStatus::Destroy);
    for (const Handle<RigidBody>& plank : rigidbodies) {
        plank->SetKinematic(false);
        plank->SetUseGravity(true);
    }
    for (const Handle<SceneObject>& deco : decos) deco->SetActive(false);
    handle = Scheduler::Start(Close());

    const std::string& door = Arg().Str1Arg;
    if (!door.empty()) {
        char* end = nullptr;
        const long id = std::strtol(door.c_str(), &end, 10);
        const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
        // If no digits were read, end still points at the start and no door is looked up: "12"
        // finds point 12, "abc" finds none.
        const Handle<LevelPoint> point = level && end != door.c_str()
                                             ? level->GetPoint(static_cast<int>(std::nearbyint(static_cast<float>(id))))
                                             : Handle<LevelPoint>();
        // Only a gear's point that has a TempArg is changed; anything else is passed over in
        // silence, and the planks fall all the same.
        if (point.As<LevelPointGear>() && point->TempArg()) point->TempArg()->Bool1Arg = false;
    }
    return InteractResult::Success;
}

Task ManLiMuTiao_Gear::Close() {
    co_await Seconds(kCloseSeconds);
    // The planks are hidden, not destroyed, since OnProduced() shows the same ones again.
    for (const Handle<RigidBody>& plank : rigidbodies) plank->GetObject().SetActive(false);
}

// The item slot.

void NeedItem_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Optional("lockedLook", lockedLook);
    fields.Optional("openLook", openLook);
}

void NeedItem_Gear::RecoverInstanceStatus(PointStatus status) {
    // Only Lock counts as locked; every other status gets the open look.
    ShowLook(status == PointStatus::Lock);
}

void NeedItem_Gear::ShowLook(bool locked) {
    if (lockedLook) lockedLook->SetActive(locked);
    if (openLook) openLook->SetActive(!locked);
}

InteractStyle NeedItem_Gear::GetInteractStyle() const {
    return IsLocked() ? InteractStyle::Key : InteractStyle::Handle;
}

InteractResult NeedItem_Gear::Interact() {
    // The tap is announced first, whether or not the player turns out to hold the item.
    GearBase::Interact();
    return IsLocked() ? InteractLockLogic() : InteractResult::Success;
}

void NeedItem_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    // The use and the status are recorded before Unlock() and On(), whose messages may post the
    // level's record.
    CountKeyUse(ItemId());
    SetStatus(PointStatus::On);
    ShowLook(false);
    Unlock();
    On();
}

// The key slot.

void HeCiYaoShi_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("shiTouYaoShi", shiTouYaoShi);
}

void HeCiYaoShi_Gear::RecoverInstanceStatus(PointStatus status) {
    // The key is seen only while the status is Off: Lock has none yet, and On has used it up.
    shiTouYaoShi->SetActive(status == PointStatus::Off);
}

InteractResult HeCiYaoShi_Gear::Interact() {
    return IsLocked() ? InteractLockLogic() : InteractResult::Success;
}

void HeCiYaoShi_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    Unlock();
    // Off here means filled, not idle: it is the value that the button looks for in this slot.
    SetStatus(PointStatus::Off);
    CountKeyUse(ItemId());
    shiTouYaoShi->SetActive(true);
}

void HeCiYaoShi_Gear::On() {
    // Leaving Off also means that the button would no longer take this slot as filled.
    SetStatus(PointStatus::On);
    GearBase::On();
    shiTouYaoShi->SetActive(false);
}

// The button.

void HeCiAnNiu_Gear::RecoverInstanceStatus(PointStatus status) {
    // Off and On both show it, so what the item brought to light stays visible when the level is
    // loaded again.
    ShowSpecial(kRevealed, status != PointStatus::Lock);
}

InteractResult HeCiAnNiu_Gear::Interact() {
    // Takes two successful taps: the first, at Lock, applies the item and leads to Off; the
    // second, at Off, plays the cutscene if the slot is filled.
    switch (Status()) {
        case PointStatus::Lock: return InteractLockLogic();
        case PointStatus::Off: {
            // The slot's saved status, not its instance: a slot that was never saved is empty.
            const int slot = LevelCore::Ins().GetPointStatus(std::atoi(Arg().Str1Arg.c_str()));
            // A slot still at Lock gives the tip, and so does one that is already On.
            if (slot != static_cast<int>(PointStatus::Off)) return InteractResult::InteractTips;
            const Handle<HeCiAnNiu_Gear> self(this);
            // The status stays Off until the callback runs On(). The handle is tested there
            // because the gear may be gone by then.
            TimelineCore::Ins().PlayScene(kCutscene, true, {this, [self] {
                                                                if (self) self->On();
                                                            }});
            return InteractResult::Success;
        }
        default: return InteractResult::Success;
    }
}

void HeCiAnNiu_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    Unlock();
    // The item only readies the button; On() is left for the press.
    SetStatus(PointStatus::Off);
    CountKeyUse(ItemId());
    ShowSpecial(kRevealed, true);
}

void HeCiAnNiu_Gear::On() {
    // Saved before the motion's messages, which may take the story on and post the level's record with it.
    SetStatus(PointStatus::On);
    GearBase::On();
}

// The cutlass.

void HaiDaoWanDao_Gear::RecoverInstanceStatus(PointStatus status) {
    GearBase::RecoverInstanceStatus(status);
    // A level above 0 means that the player owns the weapon, wherever it came from, so the point
    // removes itself as soon as its gear is set up.
    if (WeaponCore::Ins().GetWeaponData(kWeapon)->Level() > 0 && owner) owner->SelfMessage(PointAction::Destroy);
}

InteractResult HaiDaoWanDao_Gear::Interact() {
    GearBase::Interact();
    // The point, not the pooled gear: it may serve another by the time the server answers.
    const Handle<LevelPoint> point = owner;
    // The steps follow one another: the weapon is granted, the point is told Destroy, the save is
    // sent, and the popup waits for that save.
    WeaponCore::Ins().GetWeapon(kWeapon, true,
                                {this, [point] {
                                     // Told before the save is sent, so that the record can carry
                                     // the cutlass as gone.
                                     if (point) point->SelfMessage(PointAction::Destroy);
                                     // The weapon is already the player's: the popup only shows it.
                                     LevelCore::Ins().levelSaveCache.SendSaveToServer(Action<>::Unowned(
                                         [] { UICore::Ins().PopupReward({}, {kWeapon}, {}, false, kRewardTitle); }));
                                 }});
    return InteractResult::Success;
}

// The basketball.

void LanQiu_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("qiu", qiu);
}

void LanQiu_Gear::RecoverInstanceStatus(PointStatus status) {
    GearBase::RecoverInstanceStatus(status);
    // The flag lives in the gear and not in the save, so a recovered ball can drop again.
    played = false;
}

void LanQiu_Gear::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                                   Handle<LevelPoint> sender) {
    GearBase::OnReceiveMessage(action, message, sender);
    // The exchange returns the old value while setting the new: the first message gets false and
    // drops the ball, later ones get true and stop here. The action is not looked at, and the base
    // has already handled the message.
    if (std::exchange(played, true)) return;
    qiu->Play(kDropClip);
    AudioCore::Ins().Play(kBallSound, qiu->GetTransform().Position());
}

}  // namespace nf
