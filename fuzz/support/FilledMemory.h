#pragma once

#include <cstdint>

namespace fuzz
{

// While alive, every new heap block starts filled with one byte, and the stack the next calls of
// its owner use has been painted with it: a reader run once under each of two bytes shows whether
// its result depends on memory it never set. The heap is filled in the sanitizer builds only
// (their allocator reports each block); elsewhere blocks hold what they hold.
class FilledMemory
{
public:
    explicit FilledMemory(uint8_t byte);
    ~FilledMemory();
    FilledMemory(const FilledMemory&) = delete;
    FilledMemory& operator=(const FilledMemory&) = delete;
};

} // namespace fuzz
