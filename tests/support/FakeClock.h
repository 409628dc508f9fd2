#pragma once

#include <cstdint>
#include <vector>

namespace test
{

// Makes core::Clock::SystemTime read a time the test sets, for the lifetime of the object, and
// core::Clock::Sleep move that time on (each sleep is recorded). The frame clock is recreated on
// construction and on destruction, so it starts from the fake time and no fake time leaks into
// later tests.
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
    // What core::Clock::Sleep was asked for, oldest first.
    const std::vector<uint32_t>& Sleeps() const { return m_sleeps; }
    void ClearSleeps() { m_sleeps.clear(); }

private:
    uint32_t m_now;
    std::vector<uint32_t> m_sleeps;
};

} // namespace test
