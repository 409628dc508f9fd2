#pragma once

#include "tests/support/FakePlatform.h"

namespace test
{

// Installs a new FakePlatform in a fresh platform facade for its lifetime; the facade owns the
// fake. On destruction the facade is destroyed, leaving no platform installed.
class ScopedFakePlatform
{
public:
    explicit ScopedFakePlatform(FakeClock* clock = nullptr);
    ~ScopedFakePlatform();
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;

    FakePlatform& operator*() const { return *m_fake; }
    FakePlatform* operator->() const { return m_fake; }
    FakePlatform* Get() const { return m_fake; }

private:
    FakePlatform* m_fake;
};

} // namespace test
