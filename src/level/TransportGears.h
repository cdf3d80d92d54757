// Gears that take the player to a revive point of the level: through black when the player walks into one, or when the
// player uses one. Both go the shared way of Transport.h, so the server agrees to the revive point first.
#pragma once

#include "engine/core/Task.h"
#include "level/gears/GearBase.h"

namespace nf {

class MultiTrigger;

/// Back to the last revive point, when the player walks in. Only the scene changes, not the level.
class BlackLoadingTransportTrigger_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;

    /// Sends ContactTrigger, then sets off unless a journey is under way.
    virtual void OnEnterArea();
    void OnExitArea();

private:
    Task Journey(int reviveId);

    Handle<MultiTrigger> trigger;
    TaskHandle handle = 0;
};

/// To the revive point Int1Arg, through the scene that its own record names for the story's step, when used.
class BlackLoadingTransport_Gear : public GearBase {
public:
    InteractStyle GetInteractStyle() const override { return InteractStyle::BigDoor; }
    InteractResult Interact() override;

private:
    Task Journey(int reviveId, std::string scene);
};

}  // namespace nf
