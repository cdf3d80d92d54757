/*
 * Runs a callback after a delay by wrapping the wait in a small coroutine and handing it to the
 * scheduler, whose stage decides which clock counts the seconds.
 */
#include "framework/AsyncMgr.h"

namespace nf {
namespace {

Task AfterSeconds(float seconds, Action<> callback) {
    co_await Seconds(seconds);
    callback();
}

Task AfterFrames(int frames, Action<> callback) {
    // With 0 or fewer frames nothing is awaited, so the callback runs before the caller has the
    // handle.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    callback();
}

}  // namespace

TaskHandle AsyncMgr::WaitSomeSecond(float seconds, Action<> callback) {
    return CRT::Start(AfterSeconds(seconds, std::move(callback)), TaskStage::RealTime);
}

TaskHandle AsyncMgr::WaitSomeSecond(float seconds, Action<> callback, std::string tag) {
    return CRT::Start(AfterSeconds(seconds, std::move(callback)), std::move(tag));
}

TaskHandle AsyncMgr::WaitSomeSecondScaleTime(float seconds, Action<> callback) {
    return CRT::Start(AfterSeconds(seconds, std::move(callback)));
}

TaskHandle AsyncMgr::WaitSomeFrame(int frames, Action<> callback, std::string tag) {
    return CRT::Start(AfterFrames(frames, std::move(callback)), std::move(tag));
}

Task AsyncMgr::WaitFor(Delegate<bool()> condition, Action<> callback) {
    // A condition that is empty or gone also ends the wait; the check below then drops the
    // callback.
    co_await Until([&] { return !condition || condition(); });
    if (condition) callback();
}

int AsyncMgr::StopTaskByLayer(TaskHandle task) {
    const std::optional<int> layer = Scheduler::LayerOf(task);
    return layer ? Scheduler::StopLayer(*layer) : Scheduler::Stop(task);
}

}  // namespace nf
