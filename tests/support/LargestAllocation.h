#pragma once

#include <cstddef>

namespace test
{

// Watches the size of every heap allocation made during its lifetime, so that a test can show a
// reader never trusts a size from a file for its memory. Counts only in the sanitizer build (its
// allocator reports each allocation); elsewhere Bytes stays 0.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    // The largest single allocation so far.
    size_t Bytes() const;
};

} // namespace test
