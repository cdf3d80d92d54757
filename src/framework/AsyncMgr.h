// Starting and stopping frame tasks, and callbacks after a delay. Inside a task, wait with the engine's own awaiters:
// NextFrame, Seconds, Until and Child.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"

namespace nf {

/// Shorthand for the scheduler. A start runs the task's first step before it returns.
class CRT {
public:
    static TaskHandle Start(Task task, TaskStage stage = TaskStage::PerFrame) {
        return Scheduler::Start(std::move(task), stage);
    }
    static TaskHandle Start(Task task, std::string tag, TaskStage stage = TaskStage::PerFrame) {
        return Scheduler::Start(std::move(task), {.stage = stage, .tag = std::move(tag)});
    }
    static TaskHandle Start(Task task, int layer) { return Scheduler::Start(std::move(task), {.layer = layer}); }

    // Both return how many tasks they stopped.
    static int Stop(TaskHandle task) { return Scheduler::Stop(task); }
    static int StopAll(std::string_view tag) { return Scheduler::StopTag(tag); }
    static bool IsRunning(TaskHandle task) { return Scheduler::IsRunning(task); }
};

/// Stopping the handle of a delayed callback calls it off.
class AsyncMgr {
public:
    /// Real seconds: it calls back while the game is paused too.
    static TaskHandle WaitSomeSecond(float seconds, Action<> callback);
    /// Game seconds, unlike the form without a tag.
    static TaskHandle WaitSomeSecond(float seconds, Action<> callback, std::string tag);
    static TaskHandle WaitSomeSecondScaleTime(float seconds, Action<> callback);
    /// With no frames to wait, calls back at once.
    static TaskHandle WaitSomeFrame(int frames, Action<> callback, std::string tag = {});
    /// Not yet started.
    static Task WaitFor(Delegate<bool()> condition, Action<> callback);

    /// Stops every task on the task's layer, or only the task if it has none. Returns how many.
    static int StopTaskByLayer(TaskHandle task);
    static void PauseTask(TaskHandle task) { Scheduler::Pause(task); }
    static void ResumeTask(TaskHandle task) { Scheduler::Resume(task); }
};

}  // namespace nf
