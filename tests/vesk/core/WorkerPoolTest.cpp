/*
 * Checks core::WorkerPool with 0, 1 or 4 workers. Run hands back a std::future that completes once
 * its job has run and rethrows any exception the job threw. Destroying a pool first runs every job
 * given to it, and DefaultWorkers lies between 1 and 7.
 */
#include "vesk/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace
{

TEST(WorkerPool, RunsEveryJobAndHandsBackItsEffectsAndFailuresWithAnyNumberOfWorkers)
{
    // With zero workers, every job still has to run by the time its future is read.
    for (size_t workers : {0u, 1u, 4u})
    {
        core::WorkerPool pool(workers);
        EXPECT_EQ(pool.Workers(), workers);
        std::vector<int> squares(200);
        std::vector<std::future<void>> done;
        for (size_t i = 0; i < squares.size(); ++i)
            done.push_back(pool.Run([&squares, i] { squares[i] = static_cast<int>(i * i); }));
        std::future<void> failed = pool.Run([] { throw std::runtime_error("bad file"); });
        for (std::future<void>& job : done)
            job.get();
        for (size_t i = 0; i < squares.size(); ++i)
            ASSERT_EQ(squares[i], static_cast<int>(i * i)) << workers << " workers";
        EXPECT_THROW(failed.get(), std::runtime_error) << workers << " workers";
    }
}

TEST(WorkerPool, DestructionRunsTheJobsGivenBeforeItEnds)
{
    std::atomic<int> ran{0};
    {
        core::WorkerPool pool(2);
        for (int i = 0; i < 100; ++i)
            pool.Run([&ran] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 100);
}

TEST(WorkerPool, DefaultsToAtLeastOneWorkerAndOnlyAFew)
{
    EXPECT_GE(core::WorkerPool::DefaultWorkers(), 1u);
    EXPECT_LE(core::WorkerPool::DefaultWorkers(), 7u);
}

} // namespace
