// The worker pool: every job of a round runs exactly once and the round returns only after all
// of them, also when rounds follow one another at once and threads come late to a round.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "devserver/WorkerPool.h"

namespace {

TEST(WorkerPool, EveryJobOfEveryRoundRunsOnceBeforeTheRoundReturns) {
    for (int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        devserver::WorkerPool pool(threads);
        for (size_t count : {size_t{0}, size_t{3}, size_t{8}, size_t{9}, size_t{1000}}) {
            for (int round = 0; round < 200; ++round) {
                std::vector<std::atomic<int>> runs(count);
                pool.run(count, [&](size_t i) { runs[i].fetch_add(1); });
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
            }
        }
    }
}

}  // namespace
