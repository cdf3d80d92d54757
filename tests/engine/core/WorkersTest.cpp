/*
 * Runs batches of 0, 1, 7 and 5000 jobs through one Workers object, counting the runs of each job
 * and the threads that took them.
 */
#include "engine/core/Workers.h"

#include <gmock/gmock.h>

#include <set>

namespace nf {
namespace {

TEST(WorkersTest, EachCallRunsEveryJobOnceAndReturnsOnlyWhenAllHaveRun) {
    Workers workers;
    for (const size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{5000}}) {
        std::vector<std::atomic<int>> runs(count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        workers.ForEach(count, [&](size_t i) {
            ++runs[i];
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
        // The extra one is for the calling thread, should it take jobs too.
        EXPECT_LE(threads.size(), workers.Count() + 1);
    }
}

}  // namespace
}  // namespace nf
