/*
 * Tracks the largest heap allocation size seen while a LargestAllocation is alive, through
 * process-wide atomics that a sanitizer malloc hook feeds in sanitizer builds. The constructor
 * clears the maximum and starts watching, the destructor stops it, and Bytes reads the maximum.
 */
#include "tests/support/LargestAllocation.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace test
{
namespace
{
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

#if defined(__SANITIZE_ADDRESS__)
void OnAllocation(const volatile void* /*memory*/, size_t size)
{
    // Allocations made while no watch is alive leave the maximum untouched.
    if (g_watching && size > g_largest)
        g_largest = size;
}

void OnRelease(const volatile void* /*memory*/) {}

// The allocator keeps a handful of hook slots: one pair serves every watch.
[[maybe_unused]] const bool g_hooked =
    __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease) != 0;
#endif
} // namespace

LargestAllocation::LargestAllocation()
{
    g_largest = 0;
    g_watching = true;
}

LargestAllocation::~LargestAllocation()
{
    g_watching = false;
}

size_t LargestAllocation::Bytes() const
{
    return g_largest;
}

} // namespace test
