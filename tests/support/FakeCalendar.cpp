/*
 * Points core::Calendar's source at this object's m_now while it lives, then clears it.
 */
#include "tests/support/FakeCalendar.h"

#include "vesk/core/Calendar.h"

namespace test
{

FakeCalendar::FakeCalendar(uint32_t now) : m_now(now)
{
    core::Calendar::SetSource([this] { return m_now; });
}

FakeCalendar::~FakeCalendar()
{
    core::Calendar::SetSource({});
}

} // namespace test
