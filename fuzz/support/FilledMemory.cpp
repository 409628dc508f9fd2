#include "fuzz/support/FilledMemory.h"

#include <atomic>
#include <cstddef>
#include <cstring>

// Only in the sanitizer runtime: without it the hooks are absent, and so is the filling.
extern "C" __attribute__((weak)) int
__sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                          void (*freeHook)(const volatile void*));

namespace fuzz
{
namespace
{

// More than the deepest calls of a reader take, with the sanitizers' room around each local.
constexpr std::size_t kPaintedStackBytes = 256 * 1024;

// -1 while no FilledMemory is alive.
std::atomic<int> g_fill{-1};

void OnAllocation(const volatile void* block, size_t size)
{
    const int fill = g_fill;
    if (fill >= 0)
        std::memset(const_cast<void*>(block), fill, size);
}

void OnRelease(const volatile void* /*block*/) {}

// The allocator keeps a handful of hook slots and no way to free one: one pair serves every fill.
bool InstallHooks()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks &&
        __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease) != 0;
    return installed;
}

// The frames of the calls that follow this one lie where its array lay.
__attribute__((noinline)) void PaintStack(uint8_t byte)
{
    uint8_t area[kPaintedStackBytes];
    std::memset(area, byte, sizeof area);
    // Keeps the writes: the compiler must take the array as read.
    asm volatile("" : : "r"(area) : "memory");
}

} // namespace

FilledMemory::FilledMemory(uint8_t byte)
{
    InstallHooks();
    g_fill = byte;
    PaintStack(byte);
}

FilledMemory::~FilledMemory()
{
    g_fill = -1;
}

} // namespace fuzz
