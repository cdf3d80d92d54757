// The lift. Each floor of a building has its own; a tap opens the panel of floors, and the ride plays the doors closing
// here and opening on the chosen floor, with the player moved behind black in between.
#pragma once

#include "engine/core/Task.h"
#include "ingame_ui/ElevatorUI.h"
#include "level/gears/GearBase.h"

namespace nf {

class Transform;

/// Where the player steps out of this lift: the world position and Euler angles of outPoint.
class Elevator_Arg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;
    void Recover_ToIns(LevelPoint& point) override;

    Vector3 pos, rot;
};

/// Int1Arg: the floor, 1, 2, 3 or -1. Int2Arg: the tip while it is locked; the action On releases it.
class Elevator_Gear : public GearBase, public IElevator {
public:
    void Describe(Fields& fields) override;

    InteractStyle GetInteractStyle() const override { return InteractStyle::Elevator; }
    int InteractTips() const override { return Arg().Int2Arg; }
    InteractResult Interact() override;
    void On() override;

    int Floor() const override { return Arg().Int1Arg; }
    /// Rides to the lift of that floor, if the level has one loaded. Input is locked for the whole ride.
    void Transport(int floor) override;
    /// The loaded lift of that floor, or none.
    static Handle<Elevator_Gear> FindLift(int floor);

    const Handle<Transform>& OutPoint() const { return outPoint; }

private:
    Task _PlayElevatorShow(Handle<Elevator_Gear> targetElevator);

    Handle<Transform> outPoint;
};

}  // namespace nf
