#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace core
{

// A few threads that run jobs in the order given, for work that touches nothing but its own data
// (decoding a file read beforehand). A pool of no workers runs each job at once in the caller of
// Run, so callers work the same whatever the machine. Destruction waits for the jobs given.
//
//     core::WorkerPool pool(core::WorkerPool::DefaultWorkers());
//     std::future<void> done = pool.Run([&image] { image.Decode(); });
//     ...
//     done.get(); // rethrows what the job threw
class WorkerPool
{
public:
    explicit WorkerPool(size_t workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One fewer than the processors, as the caller's thread has work of its own, but at least one
    // and no more than seven: the jobs only have to keep ahead of that one thread, and four
    // decoding the preload's pictures fell behind one that only uploads them.
    static size_t DefaultWorkers();
    size_t Workers() const { return m_threads.size(); }

    template <class Job> std::future<void> Run(Job job)
    {
        auto task = std::make_shared<std::packaged_task<void()>>(std::move(job));
        std::future<void> done = task->get_future();
        if (m_threads.empty())
            (*task)();
        else
            Post([task] { (*task)(); });
        return done;
    }

private:
    void Post(std::function<void()> job);
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace core
