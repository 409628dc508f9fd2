#pragma once

#include <cstdint>

namespace test
{

// Makes core::Clock::SystemTime read a time the test sets, for the lifetime of the object. The
// frame clock is recreated on construction and on destruction, so it starts from the fake time
// and no fake time leaks into later tests.
class FakeClock
{
public:
    explicit FakeClock(uint32_t start = 100000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t Now() const { return m_now; }
    void Set(uint32_t time) { m_now = time; }
    void Advance(uint32_t milliseconds) { m_now += milliseconds; }

private:
    uint32_t m_now;
};

} // namespace test
