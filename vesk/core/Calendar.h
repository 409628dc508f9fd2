#pragma once

#include <cstdint>
#include <functional>

namespace core
{

// Calendar time: whole seconds since 1970-01-01 00:00 UTC, in 32 unsigned bits (enough until
// 2106). Score tables stamp their entries with it; tests put a fixed calendar in its place.
class Calendar
{
public:
    using Source = std::function<uint32_t()>;

    static uint32_t Now();
    // Replaces where Now reads from; an empty source restores the system's. Returns the previous
    // source.
    static Source SetSource(Source source);
};

} // namespace core
