#include "engine/core/Workers.h"

#include <sched.h>

#include <algorithm>

namespace nf {
namespace {

/// Beside the caller's. The drawing driver keeps threads of its own busy on the rest.
constexpr size_t kMostWorkers = 3;

/// The cores that this process may run on, which may be fewer than the machine's.
size_t OwnCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace

Workers::Workers() {
    // Half the cores, one of them the caller's.
    const size_t wanted = std::min(std::max<size_t>(OwnCores() / 2, 1) - 1, kMostWorkers);
    for (size_t i = 0; i < wanted; ++i) threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
}

Workers::~Workers() {
    for (std::jthread& thread : threads) thread.request_stop();
    wake.notify_all();
    threads.clear();
}

void Workers::ForEach(size_t jobs, const std::function<void(size_t)>& each) {
    if (jobs == 0) return;
    if (jobs == 1 || threads.empty()) {
        for (size_t i = 0; i < jobs; ++i) each(i);
        return;
    }
    {
        const std::lock_guard lock(mutex);
        job = &each;
        count = jobs;
        next = 0;
        busy = threads.size();
        ++call;
    }
    wake.notify_all();
    Work();
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return busy == 0; });
    job = nullptr;
}

void Workers::Work() {
    for (size_t i = next++; i < count; i = next++) (*job)(i);
}

void Workers::Serve(const std::stop_token& stop) {
    size_t joined = 0;
    while (true) {
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [&] { return call != joined; })) return;
            joined = call;
        }
        Work();
        const std::lock_guard lock(mutex);
        if (--busy == 0) finished.notify_one();
    }
}

}  // namespace nf
