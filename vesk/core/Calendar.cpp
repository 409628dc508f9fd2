/*
 * Now reads the calendar through a replaceable function held in a function-local static, and uses
 * the system's time() while that function is empty.
 */
#include "vesk/core/Calendar.h"

#include <ctime>
#include <utility>

namespace core
{
namespace
{
Calendar::Source& CurrentSource()
{
    static Calendar::Source source;
    return source;
}
} // namespace

uint32_t Calendar::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : static_cast<uint32_t>(std::time(nullptr));
}

Calendar::Source Calendar::SetSource(Source source)
{
    return std::exchange(CurrentSource(), std::move(source));
}

} // namespace core
