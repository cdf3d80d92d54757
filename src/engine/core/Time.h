// The clocks. Game time follows the time scale and stands still at scale 0; real ("unscaled") time never does.
#pragma once

#include <chrono>
#include <cstdint>

namespace nf {

class Time {
public:
    /// Seconds per physics step.
    static constexpr float kFixedDelta = 0.02f;
    /// A longer frame counts as this long in game time, so that a hitch cannot snowball.
    static constexpr float kMaxDelta = 1.0f / 3;

    /// This frame's game seconds; 0 while paused.
    static float Delta();
    static float UnscaledDelta();

    /// Game seconds since the engine started.
    static double Now();
    static double UnscaledNow();
    static int64_t FrameCount();

    static float Scale();
    static void SetScale(float scale);

    /// The device's wall clock.
    static std::chrono::system_clock::time_point Utc();
    static int64_t UnixSeconds();
    /// What the device's time zone adds to Utc().
    static std::chrono::seconds LocalOffset();

private:
    friend class Engine;

    static void BeginFrame(float seconds);
    static bool BeginFixedStep();
};

}  // namespace nf
