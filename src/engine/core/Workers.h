// A few threads of the engine's own, which share out work that the frame waits for.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nf {

/// `Engine::Get<Workers>()`. The threads sleep between calls and end with the engine.
class Workers {
public:
    Workers();
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Calls `job(i)` once for each `i` below `count`, spread over the workers and the calling thread, and returns when
    /// every call has returned. The calls run at once, in no order, and must not throw. Not for nested use.
    void ForEach(size_t count, const std::function<void(size_t)>& job);

    /// Threads besides the caller's.
    size_t Count() const { return threads.size(); }

private:
    void Serve(const std::stop_token& stop);
    /// Takes jobs of the current call until none is left.
    void Work();

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    const std::function<void(size_t)>* job = nullptr;
    size_t count = 0;
    std::atomic<size_t> next = 0;
    /// Workers still within the current call.
    size_t busy = 0;
    /// Counts the calls, so that a worker joins each once.
    size_t call = 0;
    std::vector<std::jthread> threads;
};

}  // namespace nf
