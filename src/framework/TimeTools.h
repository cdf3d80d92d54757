// The pause. Nothing else sets the time scale: whatever needs the world to stand still takes a hold here.
#pragma once

#include "engine/core/Time.h"
#include "framework/HoldList.h"

namespace nf {

class TimeTools {
public:
    /// Drops every hold and lets time run, without an event.
    static void Init();
    static void ExitGame() { Init(); }

    /// The first hold stops game time and sends TimePause.
    static void Pause(HoldKey key);
    /// Whenever no hold remains, even if the key held none, time runs and TimeResume is sent.
    static void Continue(const HoldKey& key);
    static bool IsPause();

    static float DeltaTime() { return Time::Delta(); }
    static float DeltaUnscaledTime() { return Time::UnscaledDelta(); }
    /// The device's local date and time.
    static std::chrono::local_seconds Now();
};

}  // namespace nf
