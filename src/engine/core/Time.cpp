#include "engine/core/Time.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"

namespace nf {
namespace {

using WallClock = std::chrono::system_clock;

struct Clocks {
    float unscaledDelta = 0;
    float scale = 1;
    double now = 0;
    double unscaledNow = 0;
    double untilFixedStep = Time::kFixedDelta;
    int64_t frame = 0;
};

Clocks& State() {
    return Engine::Get<Clocks>();
}

}  // namespace

float Time::Delta() {
    const Clocks& clocks = State();
    return std::min(clocks.unscaledDelta, kMaxDelta) * clocks.scale;
}

float Time::UnscaledDelta() {
    return State().unscaledDelta;
}

double Time::Now() {
    return State().now;
}

double Time::UnscaledNow() {
    return State().unscaledNow;
}

int64_t Time::FrameCount() {
    return State().frame;
}

float Time::Scale() {
    return State().scale;
}

void Time::SetScale(float scale) {
    State().scale = std::max(scale, 0.0f);
}

WallClock::time_point Time::Utc() {
    const auto start = Engine::Settings().steppedClockStart;
    if (!start) return WallClock::now();
    const auto elapsed = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(UnscaledNow()));
    return WallClock::time_point(std::chrono::seconds(*start)) + elapsed;
}

int64_t Time::UnixSeconds() {
    return std::chrono::floor<std::chrono::seconds>(Utc().time_since_epoch()).count();
}

std::chrono::seconds Time::LocalOffset() {
    if (Engine::Settings().steppedClockStart) return {};
    const std::time_t now = UnixSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void Time::BeginFrame(float seconds) {
    Clocks& clocks = State();
    ++clocks.frame;
    clocks.unscaledDelta = seconds;
    clocks.unscaledNow += seconds;
    clocks.now += Delta();
    clocks.untilFixedStep -= Delta();
}

bool Time::BeginFixedStep() {
    Clocks& clocks = State();
    if (clocks.scale == 0 || clocks.untilFixedStep > 0) return false;
    clocks.untilFixedStep += kFixedDelta;
    return true;
}

}  // namespace nf
