/*
 * Opens, shuts and restores doors, draws the bolt of a one-way door, and builds the boxes of an
 * invisible wall. A tap on a motion kind runs Toggle(): the side and lock checks, then the kind's
 * On() or Off(). Those set the status, start the tween and finish in Door_Gear, which plays the
 * sound and sends the message through GearBase. IsAnimating holds off a new motion until the tween
 * is done. Hinged leaves are triggers while open or turning, and a waiting task makes them solid
 * once shut. RecoverInstanceStatus() poses a door at once, without sound or message.
 */
#include "level/gears/Doors.h"

#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Clog.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

/// The bolt's two kicks as it falls, in metres a second.
constexpr float kBoltUpKick = 2;
constexpr float kBoltForwardKick = 0.1f;

/// A pass through the door's curve, or the default ease if it has none.
Tween Eased(const Tween& tween, const Curve& curve) {
    return curve.IsEmpty() ? tween : tween.SetEase(curve);
}

/// The first collider in the leaf or below it.
Handle<Collider> ColliderOf(const Handle<Transform>& leaf) {
    return leaf ? leaf->GetObject().GetComponentInChildren<Collider>(Inactive::Include) : nullptr;
}

/// Whether the player's body stands in the collider's box.
bool HoldsThePlayer(const Collider& leaf) {
    const PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (!player) return false;
    const Handle<CharacterMover> mover = player->GetObject().GetComponent<CharacterMover>();
    const float radius = mover ? mover->Radius() : 0, height = mover ? mover->Height() : 0;
    const Vector3 feet = player->GetTransform().Position();
    const Bounds box = leaf.WorldBounds();
    // The body is taken as an upright box around the feet; without a mover it shrinks to a point.
    // Touching faces do not count as overlap. With radius 0.3 and a leaf from x = 1 to 1.2, feet
    // at 0.8 reach 1.1 and overlap on x, while feet at 0.6 reach only 0.9 and are clear.
    return feet.x + radius > box.min.x && feet.x - radius < box.max.x && feet.z + radius > box.min.z &&
           feet.z - radius < box.max.z && feet.y + height > box.min.y && feet.y < box.max.y;
}

}  // namespace

void Door_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Optional("animDoorGo", animDoorGo);
    fields.Optional("openDoorTime", openDoorTime);
    fields.Optional("curve", curve);
    fields.Optional("doorOpenAudio", doorOpenAudio);
    fields.Optional("doorCloseAudio", doorCloseAudio);
    fields.Optional("obstacle", obstacle);
    fields.Optional("forwardObj", forwardObj);
}

bool Door_Gear::IsOnForwardSide(Vector3 position) const {
    // Without a marker no position is on the forward side, so the player is not refused by side.
    if (!forwardObj) return false;
    Vector3 toward = position - forwardObj->Position();
    // Height is dropped, so only the ground position decides. For a marker at the origin facing
    // +z, (1, 5, 2) becomes (1, 0, 2) and the dot product is 2: forward. A position exactly beside
    // the marker gives 0 and is not.
    toward.y = 0;
    return glm::dot(toward, forwardObj->Forward()) > 0;
}

bool Door_Gear::CanInteract() const {
    // An open one-way door takes no taps, so the player cannot shut it while Bool1Arg is set.
    return !(IsSingleDoor() && Status() == PointStatus::On);
}

InteractStyle Door_Gear::GetInteractStyle() const {
    if (!IsSingleDoor()) {
        if (!IsLocked()) return InteractStyle::Handle;
        return IsLockedDoor() ? InteractStyle::Key : InteractStyle::Survey;
    }
    isForward = IsOnForwardSide(PlayerCore::Ins().PlayerPosition());
    // Survey stands wherever Interact() would refuse a one-way door: from the forward side, or
    // while it is locked.
    if (isForward || IsLocked()) return InteractStyle::Survey;
    return InteractStyle::Handle;
}

InteractResult Door_Gear::Interact() {
    // Sent before the checks, so listeners hear of a tap that is then refused. The side is worked
    // out afresh because the player may have moved since the style was asked for. It comes before
    // the lock: from the forward side, even a player with the key gets the tip and no bag window.
    GearBase::Interact();
    if (IsSingleDoor()) isForward = IsOnForwardSide(PlayerCore::Ins().PlayerPosition());
    if (IsSingleDoor() && isForward) return InteractResult::InteractTips;
    if (IsLocked()) return InteractLockLogic();
    return InteractResult::Success;
}

InteractResult Door_Gear::Toggle() {
    // Named with its class on purpose: the kinds override Interact() to call Toggle(), so a
    // virtual call would recurse without end. A locked door leaves here with InteractTips and does
    // not reach the switch.
    const InteractResult result = Door_Gear::Interact();
    if (result != InteractResult::Success) return result;
    switch (Status()) {
        case PointStatus::Off: On(); break;
        case PointStatus::On: Off(); break;
        // Status() also gives Show for a door without an owner, which is then logged with the id
        // -1.
        case PointStatus::Show: Clog::LogEF("{0}门状态配置成show了，门不应该存在show状态！！", UnitId()); break;
        default: break;
    }
    return InteractResult::Success;
}

void Door_Gear::MoveLeaf(LeafMotion motion, Vector3 pose, bool opening) {
    IsAnimating = true;
    openTween.Kill();
    if (!animDoorGo) {
        IsAnimating = false;
        return;
    }
    const Tween move = motion == LeafMotion::Turn ? Tween::LocalRotation(animDoorGo, pose, openDoorTime)
                                                  : Tween::LocalPosition(animDoorGo, pose, openDoorTime);
    // The flag falls before OnLeafShut() runs. Only a closing move calls that hook; an opened leaf
    // stays a trigger.
    openTween = Eased(move, curve).OnComplete({this, [this, opening] {
                                                   IsAnimating = false;
                                                   if (!opening) OnLeafShut();
                                               }});
}

void Door_Gear::BlockWhenClear(std::vector<Handle<Collider>> leaves) {
    StopBlockWhenClear();
    // Any earlier wait is stopped first, so one task at most works on the leaves.
    clearing = Scheduler::Start(AwaitClear(std::move(leaves)));
}

void Door_Gear::StopBlockWhenClear() {
    Scheduler::Stop(std::exchange(clearing, 0));
}

// The list is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once BlockWhenClear() returns.
Task Door_Gear::AwaitClear(std::vector<Handle<Collider>> leaves) {
    for (;;) {
        bool waiting = false;
        for (const Handle<Collider>& leaf : leaves) {
            // Leaves that turned solid on an earlier frame are skipped, as are missing ones. With
            // two leaves and the player in one, the other blocks at once and the loop goes on for
            // the first alone.
            if (!leaf || !leaf->IsTrigger()) continue;
            if (HoldsThePlayer(*leaf)) {
                waiting = true;
            } else {
                leaf->SetTrigger(false);
            }
        }
        if (!waiting) co_return;
        co_await NextFrame();
    }
}

InteractResult Door_Gear::InteractLockLogic() {
    // Only a door that a key opens may bring up the bag; any other locked door just shows its tip.
    if (IsLockedDoor()) GearBase::InteractLockLogic();
    return InteractResult::InteractTips;
}

void Door_Gear::InteractEnemy(EnemyBase& enemy) {
    const PointStatus status = Status();
    if (status == PointStatus::On || status == PointStatus::Lock) return;
    // An enabled obstacle means the door has not been opened or unlocked since its status was last
    // restored, and enemies leave it shut.
    if (obstacle && obstacle->IsEnabled()) return;
    if (IsSingleDoor() && !IsOnForwardSide(enemy.GetTransform().Position())) return;
    On();
}

void Door_Gear::On() {
    if (owner) AudioCore::Ins().Play(doorOpenAudio, owner->GetTransform().Position());
    // Off() does not put the obstacle back: after the first opening enemies can push the door,
    // until RecoverObstacle() sets it again.
    if (obstacle) obstacle->SetEnabled(false);
    GearBase::On();
}

void Door_Gear::Off() {
    if (owner) AudioCore::Ins().Play(doorCloseAudio, owner->GetTransform().Position());
    GearBase::Off();
}

void Door_Gear::Unlock() {
    GearBase::Unlock();
    if (obstacle) obstacle->SetEnabled(false);
}

void Door_Gear::RecoverObstacle(PointStatus status) const {
    if (obstacle) obstacle->SetEnabled(status != PointStatus::On);
}

void Door_Gear::MatchSuccess() {
    GearBase::MatchSuccess();
    Unlock();
    LevelCore::Ins().levelSaveCache.AddPropUseCount(ItemId());
    On();
    // Set here as well because a kind's On() returns early, with the status unchanged, while a
    // leaf is still moving.
    SetStatus(PointStatus::On);
}

// One hinged leaf.

void DoorRotate_Gear::Describe(Fields& fields) {
    Door_Gear::Describe(fields);
    fields.Optional("OpenAngle", OpenAngle);
}

void DoorRotate_Gear::SetLeafTrigger(bool trigger) {
    const Handle<Collider> collider = animDoorGo ? animDoorGo->GetObject().GetComponent<Collider>() : nullptr;
    if (!collider) return;
    if (!trigger) return BlockWhenClear({collider});
    // A wait left running would make the leaf solid in the middle of its swing.
    StopBlockWhenClear();
    collider->SetTrigger(true);
}

void DoorRotate_Gear::OnLeafShut() {
    SetLeafTrigger(false);
}

void DoorRotate_Gear::RecoverInstanceStatus(PointStatus status) {
    RecoverObstacle(status);
    openTween.Kill();
    // The pose is set directly below, so no motion is left to wait for. Were the flag to stay
    // true, On() and Off() would return early from then on.
    IsAnimating = false;
    const bool open = status == PointStatus::On;
    SetLeafTrigger(open);
    if (animDoorGo) animDoorGo->SetLocalEuler({0, open ? OpenAngle : 0, 0});
}

void DoorRotate_Gear::On() {
    if (IsAnimating) return;
    // The leaf becomes a trigger before it moves, so that it does not shove the player. The status
    // is set before Door_Gear::On() sends its message, so a listener that reads it finds the door
    // already open.
    SetLeafTrigger(true);
    SetStatus(PointStatus::On);
    MoveLeaf(LeafMotion::Turn, {0, OpenAngle, 0}, true);
    Door_Gear::On();
}

void DoorRotate_Gear::Off() {
    if (IsAnimating) return;
    // The leaf stays a trigger while it closes; OnLeafShut() starts the wait that makes it solid.
    SetStatus(PointStatus::Off);
    MoveLeaf(LeafMotion::Turn, {0, 0, 0}, false);
    Door_Gear::Off();
}

// Two hinged leaves.

void DoorRotateDouble::Describe(Fields& fields) {
    Door_Gear::Describe(fields);
    fields.Optional("OpenAngle", OpenAngle);
    fields.Required("leftDoor", leftDoor);
    fields.Required("rightDoor", rightDoor);
}

void DoorRotateDouble::SetLeavesTrigger(bool trigger) {
    if (!trigger) return BlockWhenClear({ColliderOf(leftDoor), ColliderOf(rightDoor)});
    StopBlockWhenClear();
    for (const Handle<Collider>& leaf : {ColliderOf(leftDoor), ColliderOf(rightDoor)}) {
        if (leaf) leaf->SetTrigger(true);
    }
}

void DoorRotateDouble::RecoverInstanceStatus(PointStatus status) {
    RecoverObstacle(status);
    leftTween.Kill();
    rightTween.Kill();
    IsAnimating = false;
    const bool open = status == PointStatus::On;
    SetLeavesTrigger(open);
    leftDoor->SetLocalEuler({0, open ? OpenAngle : 0, 0});
    rightDoor->SetLocalEuler({0, open ? -OpenAngle : 0, 0});
}

void DoorRotateDouble::Swing(float angle, bool opening) {
    IsAnimating = true;
    const Vector3 kept = leftDoor->LocalEuler();
    leftTween = Eased(Tween::LocalRotation(leftDoor, {kept.x, angle, kept.z}, openDoorTime), curve);
    // Both tweens last openDoorTime, so the right one's end stands for both. An OpenAngle of 90
    // turns the left leaf to 90 and the right to -90.
    rightTween = Eased(Tween::LocalRotation(rightDoor, {kept.x, -angle, kept.z}, openDoorTime), curve)
                     .OnComplete({this, [this, opening] {
                                      IsAnimating = false;
                                      if (!opening) SetLeavesTrigger(false);
                                  }});
}

void DoorRotateDouble::On() {
    if (IsAnimating) return;
    SetLeavesTrigger(true);
    SetStatus(PointStatus::On);
    Swing(OpenAngle, true);
    Door_Gear::On();
}

void DoorRotateDouble::Off() {
    if (IsAnimating) return;
    SetStatus(PointStatus::Off);
    Swing(0, false);
    Door_Gear::Off();
}

// A sliding leaf.

void DoorUpDown_Gear::Describe(Fields& fields) {
    Door_Gear::Describe(fields);
    fields.Optional("OpenDistance", OpenDistance);
}

void DoorUpDown_Gear::RecoverInstanceStatus(PointStatus status) {
    RecoverObstacle(status);
    openTween.Kill();
    IsAnimating = false;
    if (!animDoorGo) return;
    // The whole local position is written, so the leaf must rest at its parent's origin; an offset
    // on x or z would be lost.
    if (status == PointStatus::On) animDoorGo->SetLocalPosition({0, OpenDistance, 0});
    if (status == PointStatus::Off) animDoorGo->SetLocalPosition({0, 0, 0});
}

void DoorUpDown_Gear::On() {
    if (IsAnimating) return;
    SetStatus(PointStatus::On);
    MoveLeaf(LeafMotion::Slide, {0, OpenDistance, 0}, true);
    Door_Gear::On();
}

void DoorUpDown_Gear::Off() {
    if (IsAnimating) return;
    SetStatus(PointStatus::Off);
    MoveLeaf(LeafMotion::Slide, {0, 0, 0}, false);
    Door_Gear::Off();
}

// The bolt.

void MenShuan_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("rigidbody", rigidbody);
    fields.Required("selfCollider", selfCollider);
}

bool MenShuan_Gear::CanInteract() const {
    return selfCollider->IsEnabled();
}

void MenShuan_Gear::FreeDoor() const {
    // The door is in the level that holds the bolt.
    const Handle<TheLevel> level =
        owner ? owner->GetObject().GetComponentInParent<TheLevel>() : LevelCore::Ins().CurLevel();
    if (!level) return;
    const Handle<LevelPoint> door = level->GetPoint(Arg().Int1Arg);
    // The id may name a point of another kind, so only a gear point with a TempArg is changed.
    // Clearing the flag twice does no harm, which lets a restored bolt call this again.
    if (door.As<LevelPointGear>() && door->TempArg()) door->TempArg()->Bool1Arg = false;
}

InteractResult MenShuan_Gear::Interact() {
    GearBase::Interact();
    FreeDoor();
    // The body must stop being kinematic before the kicks, since forces do not move a kinematic
    // one. VelocityChange ignores mass, so the kicks are plain speeds: 2 m/s upward lifts the bolt
    // about 0.2 m under a gravity of 9.81.
    rigidbody->SetKinematic(false);
    rigidbody->SetUseGravity(true);
    rigidbody->AddForce(kUp * kBoltUpKick, ForceMode::VelocityChange);
    rigidbody->AddForce(GetTransform().Forward() * kBoltForwardKick, ForceMode::VelocityChange);
    SetStatus(PointStatus::Hide);
    // CanInteract() reads this collider, so a drawn bolt cannot be tapped again.
    selfCollider->SetEnabled(false);
    return InteractResult::Success;
}

void MenShuan_Gear::RecoverInstanceStatus(PointStatus status) {
    // Hide is the status of a drawn bolt, so the door is freed again without the fall being
    // replayed.
    if (status == PointStatus::Hide) {
        FreeDoor();
        return;
    }
    rigidbody->SetKinematic(true);
    rigidbody->SetUseGravity(false);
    rigidbody->GetTransform().SetLocalPosition({});
    rigidbody->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    selfCollider->SetEnabled(true);
}

// The invisible wall.

void TouMingWall_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("cLPos", cLPos);
    fields.Optional("cLRot", cLRot);
    fields.Optional("cLScale", cLScale);
}

void TouMingWall_Arg::Recover_ToIns(LevelPoint& point) {
    if (const Handle<TouMingWall_Gear> wall = point.Instance<TouMingWall_Gear>()) wall->Build(*this);
}

void TouMingWall_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("ColliderRoot", ColliderRoot);
}

void TouMingWall_Gear::Build(const TouMingWall_Arg& arg) {
    for (const Handle<SceneObject>& child : ColliderRoot->GetObject().Children()) child->DestroyNow();
    // The shortest list decides, so uneven data cannot be read past its end: 3 positions, 3
    // rotations and 2 scales give 2 boxes.
    const size_t count = std::min({arg.cLPos.size(), arg.cLRot.size(), arg.cLScale.size()});
    for (size_t i = 0; i < count; ++i) {
        const Handle<SceneObject> box = SceneObject::Create(std::to_string(i), ColliderRoot->GetObject());
        box->SetParent(ColliderRoot->GetObject(), Keep::Local);
        box->GetTransform().SetLocalPosition(arg.cLPos[i]);
        box->GetTransform().SetLocalEuler(arg.cLRot[i]);
        box->GetTransform().SetLocalScale(arg.cLScale[i]);
        box->AddComponent<BoxCollider>();
        // The collider stops bodies; the obstacle is what path finding takes notice of.
        box->AddComponent<NavObstacle>();
    }
}

}  // namespace nf
