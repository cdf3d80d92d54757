/*
 * Server time is the device clock minus a lead that InitTimeOffset stores once in an engine-wide
 * record, so GetCurrentServerTime needs no further message. The text functions share no state with
 * it and only split a number of seconds.
 */
#include "framework/TimeUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/Lang.h"

namespace nf {
namespace {

constexpr int kDaysText = 116058;
constexpr int kHoursText = 116059;
constexpr int kMinutesText = 116060;
constexpr int kSecondsText = 116061;

struct ServerClock {
    // In seconds, positive when the device is ahead: device 1000 and server 940 store 60, so at
    // device 1010 the server time is 950.
    int64_t deviceLead = 0;
};

std::string TwoUnits(int64_t large, int largeUnit, int64_t small, int smallUnit) {
    return Format("{0}{1} {2}{3}", large, Lang::Get(largeUnit), small, Lang::Get(smallUnit));
}

}  // namespace

void TimeUtil::InitTimeOffset(int serverTime) {
    Engine::Get<ServerClock>().deviceLead = Time::UnixSeconds() - serverTime;
}

int TimeUtil::GetCurrentServerTime() {
    return static_cast<int>(Time::UnixSeconds() - Engine::Get<ServerClock>().deviceLead);
}

// Remainders are cut, not rounded: 104400 seconds are 29 hours, shown as 1 day and 5 hours.
std::string TimeUtil::ToTimeShow(std::chrono::seconds duration) {
    const int64_t seconds = duration.count();
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    if (hours >= 24) return TwoUnits(hours / 24, kDaysText, hours % 24, kHoursText);
    if (hours > 0) return TwoUnits(hours, kHoursText, minutes % 60, kMinutesText);
    return TwoUnits(minutes % 60, kMinutesText, seconds % 60, kSecondsText);
}

// 360000 seconds give "100:00:00".
std::string TimeUtil::SecondToTimeString(int totalSecond) {
    return Format("{0:00}:{1:00}:{2:00}", totalSecond / 3600, totalSecond % 3600 / 60, totalSecond % 60);
}

std::string TimeUtil::DaysClockString(int64_t seconds) {
    return Format("{0}.{1}:{2}:{3}", seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace nf
