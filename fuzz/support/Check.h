#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz
{

// A property a target checks beyond "no crash": its failure is a finding like a crash.
inline void Check(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
