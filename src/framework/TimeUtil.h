// The server's clock, and the texts of countdowns.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace nf {

class TimeUtil {
public:
    /// Notes how far the device's clock is from the server's. Both count Unix seconds.
    static void InitTimeOffset(int serverTime);
    /// The device's own time until the first login.
    static int GetCurrentServerTime();

    /// The two largest units, in the player's language: "1d 5h", "5h 0m", "0m 30s".
    static std::string ToTimeShow(std::chrono::seconds duration);
    /// "01:02:05". The hours do not wrap.
    static std::string SecondToTimeString(int totalSecond);
    /// "2.5:3:9": whole days, then hours, minutes and seconds, none of them padded.
    static std::string DaysClockString(int64_t seconds);
};

}  // namespace nf
