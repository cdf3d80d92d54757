// The boat's gears. A wharf puts the player into the boat, and back ashore at its own mooring circle; it needs fuel
// once. The sunken ship is entered from the boat at its own circle, and left by a gear inside that puts the player
// back into the boat outside. Driving itself is the player's, through PlayerCore::DriveBoat() and LeaveBoat().
#pragma once

#include "engine/core/Task.h"
#include "level/gears/GearBase.h"

namespace nf {

class BoxCollider;
class LookPoint;
class PropBase;
class Transform;

/// Local places of the wharf's mooring spot and of where the player goes ashore, set when it is produced.
class Whart_Arg : public LevelPointArg {
public:
    void Describe(Fields& fields) override;
    void Recover_ToIns(LevelPoint& point) override;

    Vector3 boatPos, boatRot, shorePos, shoreRot;
};

/// Int1Arg: the tip while it has no fuel. Float1Arg: how much farther its look point reaches from the boat (0 or less
/// means as far as on foot). Locked until fuel is used on it; then On, which is saved at once.
class Wharf_Gear : public GearBase {
public:
    static constexpr int kFuel = 50416;
    /// The navigation area of the water's floor, which the boat crosses and nobody walks on.
    static constexpr int kWaterArea = 1;
    /// How far from its shore point a wharf looks for the floor to put the player down on, in metres.
    static constexpr float kShoreSearch = 4;
    static constexpr float kFadeOutSeconds = 1.5f, kFadeInSeconds = 1;

    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;

    bool CanInteract() const override { return !IsBusy(); }
    InteractStyle GetInteractStyle() const override;
    int InteractTips() const override { return Arg().Int1Arg; }
    /// Boards, or goes ashore when the player is already boating.
    InteractResult Interact() override;
    void Unlock() override;
    void On() override;
    int ItemId() const override { return kFuel; }
    /// Charges the fuel once, while the wharf is still locked: a second match, however it came, charges nothing.
    void MatchSuccess() override;
    /// Where the player steps ashore: the walkable floor nearest to the shore point, and never the water's.
    Vector3 Landing() const;

    bool IsBusy() const { return Scheduler::IsRunning(handle); }
    /// The game time at which the player last boarded here.
    double OnBoatTime() const { return onBoatTime; }
    const Handle<Transform>& BoatPos() const { return boatPos; }
    const Handle<Transform>& ShorePos() const { return shorePos; }

    /// The first six special objects of the scene: the boats that lie moored while the player is ashore.
    static void SceneBoatHideShow(bool show);

private:
    Task EnterBoat();
    Task ExitBoat();
    void OnEnterBoat();
    void OnLeaveBoat();
    void SetReach(float factor) const;

    Handle<Transform> boatPos, shorePos;
    TaskHandle handle = 0;
    double onBoatTime = -1e9;
};

/// Shows the mooring circle of whatever sits on it, and offers it while the player is boating.
void ShowMooring(const Handle<Transform>& boatPos, bool show);

/// The circle on the water at a wharf. Driving into it asks whether to go ashore.
class WharfCircle : public Component {
public:
    static constexpr int kQuestion = 101071;
    /// After boarding, the circle that the boat lies in asks nothing for this long, in game seconds.
    static constexpr float kBoardedSeconds = 1;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnDestroyed() override;
    void AskToGoAshore(const Handle<Wharf_Gear>& wharf);
    /// A yes at a dry pump opens the bag for its fuel: once the fuel has gone in, the boat still lies in the circle,
    /// and the landing that the player said yes to is asked again.
    Task AskAgainOnceFuelled(Handle<Wharf_Gear> wharf);

    bool holdsThePlayer = false;
    TaskHandle askingAgain = 0;
};

/// Int1Arg: the revive point inside the ship where the player goes ashore. Shown only once the player holds the ship's
/// chart.
class ChenChuanRuKou_Gear : public GearBase {
public:
    static constexpr int kChart = 50449;

    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;
    void RecoverInstanceStatus(PointStatus status) override;

    bool CanInteract() const override { return !Scheduler::IsRunning(handle); }
    /// From the boat, goes aboard the ship.
    InteractResult Interact() override;

private:
    Task ExitBoat();
    void OnEnterBoat() const { ShowMooring(boatPos, true); }
    void OnLeaveBoat() const { ShowMooring(boatPos, false); }
    void OnPickUpProp(Handle<PropBase> prop);

    TaskHandle handle = 0;
    Handle<Transform> boatPos;
};

/// Int1Arg: the revive point outside the ship where the boat waits. Int2Arg: the lantern ashore that becomes the
/// player's revive point once they are back in the boat, so that a quit at sea brings them back on land.
class ChenChuanChuKou_Gear : public GearBase {
public:
    InteractStyle GetInteractStyle() const override { return InteractStyle::BigDoor; }
    InteractResult Interact() override;

private:
    Task EnterBoat();
};

/// The circle at the ship's entrance. It asks whether to go aboard, except on the first touch after leaving the ship.
class ChenChuanCircle : public Component {
public:
    static constexpr int kQuestion = 101079;

    /// Whether the player has just come out of the ship. Shared by every such circle.
    static bool& OutFromChenChuan();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnDestroyed() override { OutFromChenChuan() = false; }
};

}  // namespace nf
