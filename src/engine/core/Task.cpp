#include "engine/core/Task.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Time.h"

namespace nf {
namespace {

/// Sums of frame times fall a hair short of the round numbers that they add up to.
constexpr double kSecondsTolerance = 1e-5;

struct Entry {
    TaskHandle handle;
    std::optional<Task> task;
    TaskOptions options;
    int64_t lastStepFrame = 0;
    TaskHandle parent = 0;
    bool stepping = false;
    bool paused = false;
    bool over = false;

    Task::Promise& Promise() const { return task->Get().promise(); }
};

class Tasks : public System {
public:
    TaskHandle Start(Task task, TaskOptions options) {
        if (!task.Get()) Fail("a task can only be started once");
        task.Get().promise().stage = options.stage;
        const TaskHandle handle = ++lastHandle;
        Entry& entry = *entries.emplace_back(new Entry{handle, std::move(task), std::move(options)});
        handles.push_back(handle);
        Step(entry);
        return handle;
    }

    /// Null once the task is over.
    Entry* Find(TaskHandle handle) {
        // The search reads the handles alone, side by side, rather than each entry that it passes on the way.
        const auto found = std::ranges::lower_bound(handles, handle);
        if (found == handles.end() || *found != handle) return nullptr;
        Entry* entry = entries[found - handles.begin()].get();
        return entry->over ? nullptr : entry;
    }

    template <class Predicate>
    int StopIf(Predicate matches) {
        int stopped = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->over || !matches(*entries[i])) continue;
            End(*entries[i]);
            ++stopped;
        }
        return stopped;
    }

    static void End(Entry& entry) {
        entry.over = true;
        if (!entry.stepping) entry.task.reset();
    }

    void Run(Phase phase) override {
        if (phase == Phase::Cleanup) Compact();
        if (phase != Phase::Tasks && phase != Phase::EndOfFrame) return;
        // By index: steps start further tasks.
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& entry = *entries[i];
            if ((entry.options.stage == TaskStage::EndOfFrame) == (phase == Phase::EndOfFrame)) Advance(entry);
        }
    }

private:
    /// Lets the finished tasks go, and their handles with them.
    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->over) continue;
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
                handles[kept] = handles[i];
            }
            ++kept;
        }
        entries.erase(entries.begin() + std::ptrdiff_t(kept), entries.end());
        handles.resize(kept);
    }

    void Advance(Entry& entry) {
        if (entry.over || entry.paused || entry.lastStepFrame == Time::FrameCount() || !IsWaitOver(entry)) return;
        Step(entry);
        // The parent goes on in the same frame, so that nesting tasks costs no time.
        if (Entry* parent = entry.over ? Find(entry.parent) : nullptr) Advance(*parent);
    }

    bool IsWaitOver(Entry& entry) {
        detail::Wait& wait = entry.Promise().wait;
        if (wait.task) return !Find(wait.task);
        if (wait.isMet) {
            bool met = false;
            Enter(entry, [&] { met = wait.isMet(wait.condition); });
            return met && !entry.over;
        }
        wait.seconds -= entry.options.stage == TaskStage::PerFrame ? Time::Delta() : Time::UnscaledDelta();
        return !(wait.seconds > kSecondsTolerance);
    }

    void Step(Entry& entry) {
        entry.lastStepFrame = Time::FrameCount();
        entry.Promise().wait = {};
        Enter(entry, [&] {
            entry.task->Get().resume();
            if (entry.Promise().failure) std::rethrow_exception(entry.Promise().failure);
            if (entry.task->Get().done()) entry.over = true;
        });
        if (entry.over) return;
        if (Entry* child = Find(entry.Promise().wait.task)) child->parent = entry.handle;
    }

    /// Runs the task's own code. Its frame stays whole even if that code stops the task.
    template <class Body>
    static void Enter(Entry& entry, Body body) {
        entry.stepping = true;
        const bool succeeded = Guarded([&] { return fmt::format("task {}", entry.Promise().name); }, body);
        entry.stepping = false;
        if (!succeeded || entry.over) End(entry);
    }

    std::vector<std::unique_ptr<Entry>> entries;  // Handles ascend.
    std::vector<TaskHandle> handles;              ///< The entries' own, in the same order.
    TaskHandle lastHandle = 0;
};

Tasks& State() {
    return Engine::Get<Tasks>();
}

}  // namespace

TaskHandle Scheduler::Start(Task task, TaskOptions options) {
    return State().Start(std::move(task), std::move(options));
}

int Scheduler::Stop(TaskHandle task) {
    Entry* entry = State().Find(task);
    if (entry) Tasks::End(*entry);
    return entry ? 1 : 0;
}

int Scheduler::StopTag(std::string_view tag) {
    return State().StopIf([&](const Entry& entry) { return !tag.empty() && entry.options.tag == tag; });
}

int Scheduler::StopLayer(int layer) {
    return State().StopIf([&](const Entry& entry) { return entry.options.layer == layer; });
}

int Scheduler::StopAll() {
    return State().StopIf([](const Entry&) { return true; });
}

void Scheduler::Pause(TaskHandle task) {
    if (Entry* entry = State().Find(task)) entry->paused = true;
}

void Scheduler::Resume(TaskHandle task) {
    if (Entry* entry = State().Find(task)) entry->paused = false;
}

bool Scheduler::IsRunning(TaskHandle task) {
    return State().Find(task) != nullptr;
}

bool Scheduler::IsPaused(TaskHandle task) {
    const Entry* entry = State().Find(task);
    return entry && entry->paused;
}

std::optional<int> Scheduler::LayerOf(TaskHandle task) {
    const Entry* entry = State().Find(task);
    return entry ? entry->options.layer : std::nullopt;
}

void Child::await_suspend(Task::Coroutine parent) {
    options.stage = parent.promise().stage;
    parent.promise().wait.task = Scheduler::Start(std::move(task), std::move(options));
}

}  // namespace nf
