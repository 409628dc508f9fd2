#include "app/shell/StartupHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it and the reads fault instead
#endif

namespace app
{

namespace
{

// The allocator's highest bound for blocks that it maps on their own.
constexpr int kLargeBlockBytes = 32 << 20;
// The allocator's own trimming bound and padding of the heap's growth.
constexpr int kTrimBytes = 128 << 10;
constexpr int kTopPadBytes = 128 << 10;
// Address space only: a page of it counts once written.
constexpr size_t kReserveBytes = size_t{256} << 20;
// A little over the heap's height once the first screen's pictures and sounds are in (26 MB
// with Mesa's software driver); what the start-up leaves unused goes back at Settle.
constexpr size_t kPrefaultBytes = size_t{32} << 20;
// Pages are made ready in steps from the heap's bottom, where the start-up's blocks come first;
// a step holds the address space's lock briefly.
constexpr size_t kStepBytes = size_t{256} << 10;
constexpr int kLowestPriority = 19;
constexpr uintptr_t kPage = 4096;

// Maps the reserve's first pages and reads each once, step by step until told to stop. The
// kernel maps a range at a small part of a fault's cost; the read makes the hypervisor's own
// tables follow. A read changes nothing, so the allocating threads may use the pages meanwhile.
class Prefaulter
{
public:
    ~Prefaulter() { Stop(); }

    void Start(char* begin, size_t bytes)
    {
        Stop();
        m_stop = false;
        m_thread = std::thread([this, begin, bytes] { Run(begin, bytes); });
    }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run(char* begin, size_t bytes)
    {
        // The start-up's own threads go first: this one takes the time they leave.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
        for (size_t at = 0; at < bytes && !m_stop; at += kStepBytes)
        {
            char* step = begin + at;
            const size_t length = std::min(kStepBytes, bytes - at);
            madvise(step, length, MADV_POPULATE_WRITE);
            for (size_t page = 0; page < length; page += kPage)
                (void)*static_cast<volatile const char*>(step + page);
        }
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

Prefaulter g_prefaulter;

} // namespace

void StartupHeap::Prepare()
{
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_ARENA_MAX, 1);
    // The heap's top is kept until Settle, and one block larger than its free top grows it by
    // the whole reserve.
    const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kReserveBytes * 2));
    mallopt(M_TOP_PAD, static_cast<int>(kReserveBytes));
    // Kept in a volatile: the compiler would drop an allocation freed unused.
    void* volatile block = std::malloc(kLargeBlockBytes / 2);
    std::free(block);
    mallopt(M_TOP_PAD, kTopPadBytes);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kPage - 1);
    const uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
    // Under a sanitizer's allocator the heap does not grow.
    if (end <= begin)
        return;
    g_prefaulter.Start(reinterpret_cast<char*>(begin), std::min(end - begin, kPrefaultBytes));
}

void StartupHeap::Settle()
{
    g_prefaulter.Stop();
    malloc_trim(0);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
}

} // namespace app
