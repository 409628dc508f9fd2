#pragma once

#include <cstdint>

namespace test
{

// Makes core::Calendar::Now read a time the test sets, for the lifetime of the object.
class FakeCalendar
{
public:
    explicit FakeCalendar(uint32_t now = 1700000000);
    ~FakeCalendar();
    FakeCalendar(const FakeCalendar&) = delete;
    FakeCalendar& operator=(const FakeCalendar&) = delete;

    uint32_t Now() const { return m_now; }
    void Set(uint32_t now) { m_now = now; }

private:
    uint32_t m_now;
};

} // namespace test
