// The gears of the way home and back: the computer in the story that ends the run, and the doll in the bedroom that
// sends the player back to where they were.
#pragma once

#include "framework/audio/AudioCore.h"
#include "level/gears/GearBase.h"

namespace nf {

class RigidBody;

/// Leaves the run for the bedroom, once the story has been finished on some difficulty; until then it stays dark.
class BackBedroomComputer_Gear : public GearBase {
public:
    static constexpr int kLeaveQuestion = 101072;

    void Describe(Fields& fields) override;
    void RecoverInstanceStatus(PointStatus status) override;
    bool CanInteract() const override;
    /// Asks first.
    InteractResult Interact() override;

private:
    Handle<SceneObject> mark, blackComputer, lightComputer;
};

/// Told On, it falls and cries, and a while later takes the player back to the last revive point, in whatever level
/// that lies.
class PlayerWoShiModel_Gear : public GearBase {
public:
    static constexpr float kCrySeconds = 30;

    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;
    void OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                          Handle<LevelPoint> sender) override;
    /// Not while it cries: a second On would do nothing, so it offers no button until the way back is over.
    bool CanInteract() const override { return !IsCrying(); }
    bool IsCrying() const { return Scheduler::IsRunning(handle) || Scheduler::IsRunning(handle2); }

private:
    Task Cry();
    void ResetBody();
    void StopCrying();

    Handle<RigidBody> body;
    TaskHandle handle = 0, handle2 = 0;
    AudioCore::Player proxy;
};

}  // namespace nf
