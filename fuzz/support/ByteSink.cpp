/*
 * Appends every write's bytes, in order, to the kept string.
 */
#include "fuzz/support/ByteSink.h"

namespace fuzz
{

void ByteSink::Write(const void* data, uint32_t length)
{
    m_bytes.append(static_cast<const char*>(data), length);
}

} // namespace fuzz
