#include "app/shell/StartupHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

char* g_reserveBegin = nullptr;
size_t g_reserveBytes = 0;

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
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    const uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
    // Under a sanitizer's allocator the heap does not grow.
    if (end <= begin)
        return;
    g_reserveBegin = reinterpret_cast<char*>(begin);
    g_reserveBytes = end - begin;
    madvise(g_reserveBegin, g_reserveBytes, MADV_HUGEPAGE);
}

void StartupHeap::Settle()
{
    malloc_trim(0);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
    // Part of the reserve may be gone: what remains takes small pages.
    if (g_reserveBytes != 0)
        madvise(g_reserveBegin, g_reserveBytes, MADV_NOHUGEPAGE);
}

} // namespace app
