// The server's days begin at 00:00 UTC and its weeks on Sunday, as the game's countdowns assume.
#pragma once

#include <cstdint>

namespace nf::server {

inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kSecondsPerWeek = 7 * kSecondsPerDay;

constexpr int64_t DayOf(int64_t time) {
    return time / kSecondsPerDay;
}

/// When the period of `days` days that holds `time` ends. Periods are counted from a Sunday.
constexpr int64_t PeriodEnd(int64_t time, int days) {
    constexpr int64_t kSunday = -4 * kSecondsPerDay;  // 28 December 1969.
    const int64_t length = days * kSecondsPerDay;
    return kSunday + ((time - kSunday) / length + 1) * length;
}

}  // namespace nf::server
