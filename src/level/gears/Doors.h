// Doors and barriers. A door opens and closes on a tap, may need a key, may open from one side only, and a fighting
// enemy may push it open. The three motion kinds move its leaves; the bolt frees a one-way door; the block and the
// invisible wall only stand in the way.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Curve.h"
#include "level/gears/GearBase.h"

namespace nf {

class Collider;
class NavObstacle;
class RigidBody;
class Transform;

/// Bool1Arg: one-way. Bool2Arg: a key opens it. Int1Arg: the key. Int2Arg: the tip's text.
class Door_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;

    bool IsDoor() const override { return true; }
    bool CanInteract() const override;
    /// Also notes on which side of a one-way door the player stands.
    InteractStyle GetInteractStyle() const override;
    int InteractTips() const override { return Arg().Int2Arg; }
    /// The base interaction, then the side and the lock. The motion kinds move only on Success.
    InteractResult Interact() override;
    void InteractEnemy(EnemyBase& enemy) override;
    /// The sound, the obstacle, the motion. The kinds animate, then call these.
    void On() override;
    void Off() override;
    void Unlock() override;
    int ItemId() const override { return Arg().Int1Arg; }
    void MatchSuccess() override;

    bool IsSingleDoor() const { return Arg().Bool1Arg; }
    bool IsLockedDoor() const { return Arg().Bool2Arg; }
    /// Whether that position is on the side that the forward axis marks.
    bool IsOnForwardSide(Vector3 position) const;

protected:
    InteractResult InteractLockLogic() override;
    /// Off calls On, On calls Off. Shared by the motion kinds.
    InteractResult Toggle();

    /// How a single leaf (`animDoorGo`) moves: about its hinge, or along its frame.
    enum class LeafMotion { Turn, Slide };
    /// Moves the single leaf to that pose on `openTween`; `IsAnimating` holds until it is there. A door without a
    /// leaf is there at once.
    void MoveLeaf(LeafMotion motion, Vector3 pose, bool opening);
    /// When the leaf has come to rest shut.
    virtual void OnLeafShut() {}
    /// Makes the shut leaves block again, each once the player is out of it: a leaf made solid around him would hold
    /// him where he stands. Opening, or a status restored, stops the wait.
    void BlockWhenClear(std::vector<Handle<Collider>> leaves);
    void StopBlockWhenClear();
    /// A door produced open no longer blocks the way; produced shut, it does until it is opened, as a new one would.
    /// Instances are pooled, so the obstacle is set whichever point had the instance before.
    void RecoverObstacle(PointStatus status) const;

    Tween openTween;
    TaskHandle clearing = 0;

    Handle<Transform> animDoorGo;
    float openDoorTime = 1;
    Curve curve;
    std::string doorOpenAudio = "Wood_open";
    std::string doorCloseAudio = "Wood_close";
    Handle<NavObstacle> obstacle;
    Handle<Transform> forwardObj;

private:
    Task AwaitClear(std::vector<Handle<Collider>> leaves);

    mutable bool isForward = false;
};

/// One hinged leaf.
class DoorRotate_Gear : public Door_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override { return Toggle(); }
    void On() override;
    void Off() override;

private:
    void SetLeafTrigger(bool trigger);
    void OnLeafShut() override;

    float OpenAngle = 90;
};

/// Two hinged leaves, which turn apart.
class DoorRotateDouble : public Door_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override { return Toggle(); }
    void On() override;
    void Off() override;

private:
    void SetLeavesTrigger(bool trigger);
    void Swing(float angle, bool opening);

    float OpenAngle = 90;
    Handle<Transform> leftDoor, rightDoor;
    Tween leftTween, rightTween;
};

/// A leaf that slides up.
class DoorUpDown_Gear : public Door_Gear {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override { return Toggle(); }
    void On() override;
    void Off() override;

private:
    float OpenDistance = 2;
};

/// A bolt on the far side of a one-way door. Drawing it lets the door open from both sides. Int1Arg: the door's point.
class MenShuan_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    bool CanInteract() const override;
    InteractResult Interact() override;

private:
    void FreeDoor() const;

    Handle<RigidBody> rigidbody;
    Handle<Collider> selfCollider;
};

/// Stands in the way; messages show and hide it.
class Block_Gear : public GearBase {};

/// The invisible wall's boxes, in the space of its ColliderRoot.
class TouMingWall_Arg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;
    /// Builds the boxes anew.
    void Recover_ToIns(LevelPoint& point) override;

    std::vector<Vector3> cLPos, cLRot, cLScale;
};

class TouMingWall_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    /// A box, and a carving obstacle, for each entry of the argument.
    void Build(const TouMingWall_Arg& arg);

private:
    Handle<Transform> ColliderRoot;
};

}  // namespace nf
