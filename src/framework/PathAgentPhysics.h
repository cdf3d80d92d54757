// A path follower for an object that moves itself: it says which way to go, and when the last corner is reached.
#pragma once

#include "engine/core/Task.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace nf {

class PathAgentPhysics : public Component {
public:
    void Describe(Fields& fields) override;

    /// Replaces the path, also while it is being followed.
    PathStatus CalculatePath(Vector3 target);
    /// Follows a complete or partial path to its end and then calls back. Without a path, it calls back at once and
    /// returns false. An earlier move's callback never runs.
    bool MoveTo(Vector3 target, Action<> callback = {});
    /// The callback does not run.
    void StopMove() { Scheduler::Stop(pathTask); }
    bool IsMoving() const { return Scheduler::IsRunning(pathTask); }

    // Level, towards the current corner. They keep their last value when following ends.
    Vector3 GetMoveDir() const { return Normalized(curDir); }
    Quaternion GetMoveDirQuaternion() const { return LookRotation(curDir); }

    // Corners of the last path. They throw if it has none.
    Vector3 GetFirst() const { return path.corners.at(0); }
    /// The first, if there is only one.
    Vector3 GetSecond() const { return path.corners.at(path.corners.size() > 1 ? 1 : 0); }
    Vector3 GetDestiny() const { return path.corners.at(path.corners.size() - 1); }
    /// Level metres from here along the last path to its end; 0 if it has no corners.
    float RemainingLength() const;

private:
    void OnDestroyed() override { StopMove(); }
    Task Follow();
    /// Passes the corners that have been reached, and aims at the next. False once there is none.
    bool Steer();

    int agentTypeId = 0;
    int64_t areaMask = -1;
    /// A corner is reached within this squared horizontal distance.
    float everyCornerOffset = 0.16f;

    NavPath path;
    size_t corner = 0;
    Vector3 curDir;
    TaskHandle pathTask = 0;
    Action<> successCallback;
};

}  // namespace nf
