// The small gears: sound sources switched by messages, objects that show a text or an item, the computers of the
// bedroom and the workbench, invisible triggers that send messages, and the revive points.
#pragma once

#include <vector>

#include "level/I3DShow.h"
#include "level/gears/GearBase.h"

namespace nf {

class AudioSourceProxy;
class MultiTrigger;
struct ItemConfig;

/// Plays on the action Show and stops on Hide. Str1Arg: the sound. Bool1Arg: loops. Float1Arg and Float2Arg: its
/// least and greatest distance, if above 0.
class Audio_Gear : public GearBase {
public:
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;
    void OnRecycle() override;
    bool IsPlaying() const;

private:
    void StopSound();

    Handle<AudioSourceProxy> proxy;
};

/// A tap shows the text Int1Arg, and sends nothing.
class ShowText_Gear : public GearBase {
public:
    int InteractTips() const override { return Arg().Int1Arg; }
    InteractResult Interact() override { return InteractResult::InteractTips; }
};

/// As ShowText_Gear; Bool1Arg gives the button a person's icon.
class OnlyShowText_Gear : public ShowText_Gear {
public:
    InteractStyle GetInteractStyle() const override;
};

/// A tap shows the item Int1Arg in the detail window.
class OnlyShow3d_Gear : public GearBase, public I3DShow {
public:
    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override;
    const ItemConfig& ShownItem() const override;

private:
    const ItemConfig* config = nullptr;
};

/// Opens the choice of mode and difficulty.
class BedRoomComputer_Gear : public GearBase {
public:
    InteractResult Interact() override;
};

class GongZuoTai_Gear : public GearBase {
public:
    InteractStyle GetInteractStyle() const override { return InteractStyle::Workbench; }
    InteractResult Interact() override;
};

/// A weapon left lying about: a tap sends its messages. With Int1Arg, a weapon's id, the tap also takes that weapon,
/// which a slot that is still empty then holds, and the gear is gone. Its look is the child of `models` named after
/// the weapon's id, or the one named "0".
class YuanZhangShiWuQiang_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    InteractResult Interact() override;

private:
    Handle<SceneObject> models;
};

/// The boxes of an area trigger, one entry of each list apiece.
class Trigger_Arg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;
    void Recover_ToIns(LevelPoint& point) override;

    std::vector<Vector3> pos, scale, rot, boxCenter, boxSize;
};

/// Sends ContactTrigger when the player comes in, and LeaveTrigger when they have left.
class Trigger_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;
    /// Builds the boxes anew.
    void Build(const Trigger_Arg& arg);

    virtual void OnEnterArea();
    virtual void OnExitArea();

protected:
    Handle<MultiTrigger> trigger;
};

/// Becomes the player's revive point when they walk through it; never from the boat.
class RevivePoint_Gear : public GearBase {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    /// While the server has not answered, walking through again asks nothing more.
    bool changing = false;
};

/// Works once: the player revives here, then it is gone. Bool1Arg: the ending follows.
class RevivePointOnce_Gear : public GearBase {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    void DestroyAndSave(bool unlock);

    bool changing = false;
};

}  // namespace nf
