// Frame tasks: coroutines that run a step at a time on the frame loop.
//
//     Task Door::Open() {
//         co_await Seconds(0.5f);
//         co_await Swing();  // a child task
//         co_await Until([this] { return !blocked; });
//     }
//     Scheduler::Start(Open());
//
// A member task keeps its object's memory, and runs on after the object is disabled or destroyed unless it is stopped.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace nf {

enum class TaskStage {
    PerFrame,    ///< Seconds are game seconds.
    RealTime,    ///< Seconds go on while the game is paused.
    EndOfFrame,  ///< Resumed after drawing; real seconds.
};

/// Names a started task; 0 is none. The handle of an ended task stays harmless.
using TaskHandle = int64_t;

struct TaskOptions {
    TaskStage stage = TaskStage::PerFrame;
    std::string tag;
    std::optional<int> layer;
};

namespace detail {

/// What a suspended task waits for. It goes on, in a later frame, once all of this is over.
struct Wait {
    double seconds = 0;
    TaskHandle task = 0;
    bool (*isMet)(void*) = nullptr;
    void* condition = nullptr;
};

}  // namespace detail

/// A coroutine that has not begun. Start it with Scheduler::Start(), or co_await it from another task.
class [[nodiscard]] Task {
public:
    struct Promise {
        Promise() = default;
        template <std::derived_from<Object> Self, class... Args>
        explicit Promise(Self& self, Args&...) : owner(const_cast<std::remove_const_t<Self>*>(&self)) {}

        Task get_return_object() { return Task(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend(std::source_location at = std::source_location::current()) noexcept {
            name = at.function_name();
            return {};
        }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Ref<Object> owner;
        const char* name = "";
        TaskStage stage = TaskStage::PerFrame;
        detail::Wait wait;
        std::exception_ptr failure;
    };
    using Coroutine = std::coroutine_handle<Promise>;

    Task(Task&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(coroutine, other.coroutine);
        return *this;
    }
    ~Task() {
        if (coroutine) coroutine.destroy();
    }

    /// For the scheduler.
    Coroutine Get() const { return coroutine; }

private:
    explicit Task(Coroutine coroutine) : coroutine(coroutine) {}

    Coroutine coroutine;
};

class Scheduler {
public:
    /// Runs the task's first step before it returns. A step that throws is logged and ends its task.
    static TaskHandle Start(Task task, TaskOptions options = {});
    static TaskHandle Start(Task task, TaskStage stage) { return Start(std::move(task), TaskOptions{.stage = stage}); }

    // These return how many tasks they stopped. A task that stops itself runs on to its next co_await. A child that a
    // stopped task was waiting for goes on.
    static int Stop(TaskHandle task);
    static int StopTag(std::string_view tag);
    static int StopLayer(int layer);
    static int StopAll();

    /// Holds a task where it is, the seconds of its wait included.
    static void Pause(TaskHandle task);
    static void Resume(TaskHandle task);

    /// True until the task has ended or been stopped, also while it is paused.
    static bool IsRunning(TaskHandle task);
    static bool IsPaused(TaskHandle task);
    static std::optional<int> LayerOf(TaskHandle task);
};

/// The base of everything that a task can co_await.
struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Waits one frame, paused or not.
struct [[nodiscard]] NextFrame : Awaiter {
    void await_suspend(Task::Coroutine) const noexcept {}
};

/// Waits on the clock of the task's stage, and at least one frame.
struct [[nodiscard]] Seconds : Awaiter {
    explicit Seconds(double seconds) : seconds(seconds) {}
    void await_suspend(Task::Coroutine task) const noexcept { task.promise().wait.seconds = seconds; }

    double seconds;
};

/// Tests a condition once a frame, paused or not, from the next frame on. The condition lives inside the task, so it
/// may capture `this` and the task's variables.
template <class Condition>
struct [[nodiscard]] Until : Awaiter {
    explicit Until(Condition condition) : condition(std::move(condition)) {}
    void await_suspend(Task::Coroutine task) noexcept {
        task.promise().wait.condition = &condition;
        task.promise().wait.isMet = [](void* held) { return static_cast<bool>((*static_cast<Condition*>(held))()); };
    }

    Condition condition;
};

/// Starts a task in the caller's stage and waits until it has ended, failed or been stopped. `co_await task` is the
/// short form, without tag or layer.
struct [[nodiscard]] Child : Awaiter {
    explicit Child(Task task, std::string tag = {}) : task(std::move(task)), options{.tag = std::move(tag)} {}
    Child(Task task, int layer) : task(std::move(task)), options{.layer = layer} {}
    void await_suspend(Task::Coroutine parent);

    Task task;
    TaskOptions options;
};

inline Child operator co_await(Task&& task) {
    return Child(std::move(task));
}

namespace detail {

template <class T>
inline constexpr bool kOwnsItsValue = !std::is_reference_v<T> && !std::is_same_v<T, std::string_view>;

/// The first parameter is also where a member function's object comes in.
template <class T>
inline constexpr bool kSafeFirstParameter = kOwnsItsValue<T>;
template <class T>
inline constexpr bool kSafeFirstParameter<T&> = std::is_base_of_v<Object, T>;

}  // namespace detail
}  // namespace nf

template <>
struct std::coroutine_traits<nf::Task> {
    using promise_type = nf::Task::Promise;
};

template <class First, class... Rest>
struct std::coroutine_traits<nf::Task, First, Rest...> {
    static_assert(nf::detail::kSafeFirstParameter<First> && (nf::detail::kOwnsItsValue<Rest> && ...),
                  "a task takes its arguments by value, and is a free function or a method of an Object");
    using promise_type = nf::Task::Promise;
};
