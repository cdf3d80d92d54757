#include "framework/TimeTools.h"

#include "engine/core/Engine.h"
#include "framework/EventTool.h"

namespace nf {
namespace {

struct PauseHolds : HoldList {};

}  // namespace

void TimeTools::Init() {
    Engine::Get<PauseHolds>().Clear();
    Time::SetScale(1);
}

void TimeTools::Pause(HoldKey key) {
    if (!IsPause()) {
        Time::SetScale(0);
        EventTool::Send(EventKey::TimePause);
    }
    Engine::Get<PauseHolds>().Take(std::move(key));
    // Again: a handler that took and released a hold of its own has let time run.
    Time::SetScale(0);
}

void TimeTools::Continue(const HoldKey& key) {
    Engine::Get<PauseHolds>().Release(key);
    if (IsPause()) return;
    Time::SetScale(1);
    EventTool::Send(EventKey::TimeResume);
}

bool TimeTools::IsPause() {
    return Engine::Get<PauseHolds>().IsHeld();
}

std::chrono::local_seconds TimeTools::Now() {
    return std::chrono::local_seconds(std::chrono::seconds(Time::UnixSeconds()) + Time::LocalOffset());
}

}  // namespace nf
