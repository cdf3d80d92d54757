// Gears that take the player to a revive point: through black when the player walks into one or uses one, home through
// a cutscene, and the ending, which closes the run. All but the ending go the shared way of Transport.h, so the server
// agrees to the revive point first.
#pragma once

#include "engine/core/Task.h"
#include "level/gears/GearBase.h"
#include "level/gears/SimpleGears.h"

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

/// When used, plays the cutscene Str1Arg + "S" at `timelinePos`, then takes the player by the whole load road to the
/// revive point Int1Arg, which may be in another level: the bedroom, for the souvenirs.
class TimelineBackHomeTransport_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;
    InteractResult Interact() override;

private:
    Task Journey(int reviveId, std::string cutscene);

    Handle<Transform> timelinePos;
};

// The souvenirs, each a template of its own, that carry the player home.
class BangQiuMao_Gear : public TimelineBackHomeTransport_Gear {};
class DanKe_Gear : public TimelineBackHomeTransport_Gear {};
class HeZhao_Gear : public TimelineBackHomeTransport_Gear {};
class JiangBei_Gear : public TimelineBackHomeTransport_Gear {};
class ShuBen_Gear : public TimelineBackHomeTransport_Gear {};
class ZhaoPian_Gear : public TimelineBackHomeTransport_Gear {};

/// The end of the story, when the player walks in: a white fade, the ending cutscene of the difficulty at the ending's
/// point, the way home, and the record of the run once the bedroom shows.
class WhiteBackBedroomTrigger_Gear : public Trigger_Gear {
public:
    static constexpr int kEndingPoint = 10011285;
    static constexpr const char* kEndingScene = "Scene11";

    /// The cutscene of that difficulty, and the tracking point that it records (0 for none).
    static std::pair<std::string, int> EndingOf(int difficulty);

    void OnEnterArea() override;

private:
    Task Ending();
};

}  // namespace nf
