#include "framework/PathAgentPhysics.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"

namespace nf {

void PathAgentPhysics::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("agentTypeId", agentTypeId);
    fields.Optional("areaMask", areaMask);
    fields.Optional("EveryCornerOffset", everyCornerOffset);
}

PathStatus PathAgentPhysics::CalculatePath(Vector3 target) {
    path = Navigation::FindPath(GetTransform().Position(), target, {agentTypeId, static_cast<uint32_t>(areaMask)});
    // The corner of another path means nothing on this one.
    corner = 0;
    return path.status;
}

bool PathAgentPhysics::MoveTo(Vector3 target, Action<> callback) {
    successCallback = std::move(callback);
    StopMove();
    const bool found = CalculatePath(target) != PathStatus::Invalid;
    // The first steering is done here, not in the task: a callback that moves on at once must keep its own task.
    if (found && Steer()) {
        pathTask = Scheduler::Start(Follow());
    } else {
        successCallback();
    }
    return found;
}

Task PathAgentPhysics::Follow() {
    do {
        co_await NextFrame();
    } while (Steer());
    StopMove();
    successCallback();
}

float PathAgentPhysics::RemainingLength() const {
    if (corner >= path.corners.size()) return 0;
    float length = glm::length(Flat(path.corners[corner] - GetTransform().Position()));
    for (size_t i = corner + 1; i < path.corners.size(); ++i) {
        length += glm::length(Flat(path.corners[i] - path.corners[i - 1]));
    }
    return length;
}

bool PathAgentPhysics::Steer() {
    for (; corner < path.corners.size(); ++corner) {
        curDir = Flat(path.corners[corner] - GetTransform().Position());
        if (dot(curDir, curDir) > everyCornerOffset) return true;
    }
    return false;
}

}  // namespace nf
