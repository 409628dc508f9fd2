/*
 * Maps a window's positions onto the base stream by adding the offset, and clamps reads to the
 * window's size; with no base, every call reports nothing.
 */
#include "vesk/io/ProxyStream.h"

#include <algorithm>

namespace io
{

ProxyStream::ProxyStream(core::ptr<IStream> base, uint32_t offset, uint32_t size, std::string name)
    : m_base(std::move(base)), m_offset(offset), m_size(size), m_name(std::move(name))
{
}

bool ProxyStream::Eof()
{
    return !m_base || m_base->Eof() || Tell() >= m_size;
}

uint32_t ProxyStream::Seek(uint32_t position)
{
    if (!m_base)
        return 0;
    return m_base->Seek(m_offset + position) - m_offset;
}

uint32_t ProxyStream::Tell()
{
    return m_base ? m_base->Tell() - m_offset : 0;
}

uint32_t ProxyStream::Read(void* buffer, uint32_t length)
{
    if (!m_base)
        return 0;
    const uint32_t position = Tell();
    if (position >= m_size)
        return 0;
    // Example: with a size of 100 and a position of 90, a read of 50 asks the base for only 10
    // bytes.
    return m_base->Read(buffer, std::min(length, m_size - position));
}

} // namespace io
