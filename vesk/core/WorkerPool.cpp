/*
 * Runs posted jobs on a fixed set of threads that share one mutex-guarded queue and condition
 * variable. Post enqueues and wakes one thread, Work pops jobs in order and runs each outside the
 * lock, and the destructor flags stopping and joins.
 */
#include "vesk/core/WorkerPool.h"

#include <algorithm>

namespace core
{

namespace
{
constexpr size_t kMostWorkers = 7;
} // namespace

WorkerPool::WorkerPool(size_t workers)
{
    m_threads.reserve(workers);
    for (size_t i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so a worker between its check and its wait cannot miss it.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

size_t WorkerPool::DefaultWorkers()
{
    // 0 when the count is unknown.
    const size_t processors = std::thread::hardware_concurrency();
    // E.g. 8 processors give 7, 16 give 7 by the clamp, and 1 or an unknown 0 give 1.
    return std::clamp<size_t>(processors > 1 ? processors - 1 : 1, 1, kMostWorkers);
}

void WorkerPool::Post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerPool::Work()
{
    for (;;)
    {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Jobs given before the end still run: their futures are waited for.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace core
